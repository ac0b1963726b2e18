// The About section: brand, version, the update preference and controls, and what the program uses.
import { ManagedImage } from "../components/ManagedImage";
import { APP_VERSION } from "../config/appVersion";
import type { Settings } from "../model/plannerData";
import type { UpdateState } from "../update/updateState";
import { displayVersion } from "./displayVersion";
import { updateControls } from "./updateStatus";

export interface AboutPaneProps {
  updateCheck: boolean;
  patchSettings(patch: Partial<Settings>): void;
  update: UpdateState;
  desktop: boolean;
  onCheckNow(): void;
  onInstall(): void;
}

export function AboutPane({ updateCheck, patchSettings, update, desktop, onCheckNow, onInstall }: AboutPaneProps) {
  const controls = updateControls(update, desktop);
  const enabled = controls.action === "install" || (controls.action === "check" && desktop);
  return (
    <>
      <div className="about-brand">
        <ManagedImage src="/assets/App Icon/icon_512.png" alt="Corvanel" />
        <div>
          <h3>Corvanel</h3>
          <p>Version {displayVersion(APP_VERSION)}</p>
        </div>
      </div>
      <p className="muted">A local MapleStory Legion character and equipment planner.</p>

      <h3>Updates</h3>
      <div className="update-settings">
        <label>
          <input
            type="checkbox"
            checked={updateCheck}
            onChange={(event) => patchSettings({ updateCheck: event.target.checked })}
          />
          Check for updates when the app starts
        </label>
        <div className="update-row">
          <button
            type="button"
            className={controls.primary ? "primary" : undefined}
            disabled={!enabled}
            onClick={controls.action === "install" ? onInstall : onCheckNow}
          >
            {controls.button}
          </button>
          {controls.isError ? (
            <span className="error" role="alert">
              {controls.status}
            </span>
          ) : (
            <span className="muted" role="status">
              {controls.status}
            </span>
          )}
        </div>
        {/* Notes come from the update site: drawn as text, never as markup. */}
        {update.phase === "available" && update.notes !== "" && <pre className="update-notes">{update.notes}</pre>}
      </div>

      <h3>Legion calculation information</h3>
      <p className="muted">
        Total uses the top 42 eligible character levels. Assumes one world, completed 2nd Job at level 60+, Zero level
        130+, and only the highest Zero. Official current GMS/Europe confirmation remains unresolved. This is a planning
        estimate, not an API-synchronized value.
      </p>
      <p className="muted">
        The class reference ships with the application. The network is used only to fetch portraits from the Europe
        rankings and to check the update site for new versions.
      </p>
    </>
  );
}
