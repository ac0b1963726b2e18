// The settings dialog: a section list and three panes that are always laid out,
// so the dialog keeps one size; the hidden ones take neither the pointer nor the focus.
import { useState } from "react";
import { Modal } from "../components/Modal";
import type { PlannerData, Settings } from "../model/plannerData";
import type { UpdateState } from "../update/updateState";
import { restoreDefaultWindow, type Size } from "../window/windowSizing";
import { AboutPane } from "./AboutPane";
import { AppearancePane } from "./AppearancePane";
import { DataPane } from "./DataPane";

export interface SettingsDialogProps {
  data: PlannerData;
  folder: string;
  busy: boolean;
  backupNames: string[];
  patchSettings(patch: Partial<Settings>): void;
  update: UpdateState;
  desktop: boolean;
  onCheckNow(): void;
  onInstall(): void;
  onChooseFolder(): void;
  onRestore(name: string): void;
  onClose(): void;
  /** The window operation behind "Restore default window size"; tests hand in their own. */
  restoreWindow?: () => Promise<Size>;
}

const SECTIONS = ["Appearance", "Data", "About"] as const;
type Section = (typeof SECTIONS)[number];

export function SettingsDialog(props: SettingsDialogProps) {
  const { data, patchSettings, desktop } = props;
  const [section, setSection] = useState<Section>("Appearance");
  const pane = (name: Section) => ({ className: "settings-pane", hidden: section !== name, "aria-label": name });

  return (
    <Modal title="Settings" wide onClose={props.onClose}>
      <div className="settings-layout">
        <nav className="settings-nav" aria-label="Settings sections">
          {SECTIONS.map((name) => (
            <button
              key={name}
              type="button"
              className={section === name ? "active" : undefined}
              aria-current={section === name ? "page" : undefined}
              onClick={() => setSection(name)}
            >
              {name}
            </button>
          ))}
        </nav>
        <div className="settings-content">
          <section {...pane("Appearance")}>
            <AppearancePane
              settings={data.settings}
              patchSettings={patchSettings}
              desktop={desktop}
              restoreWindow={props.restoreWindow ?? restoreDefaultWindow}
            />
          </section>
          <section {...pane("Data")}>
            <DataPane
              folder={props.folder}
              busy={props.busy}
              backupNames={props.backupNames}
              onChooseFolder={props.onChooseFolder}
              onRestore={props.onRestore}
            />
          </section>
          <section {...pane("About")}>
            <AboutPane
              updateCheck={data.settings.updateCheck}
              patchSettings={patchSettings}
              update={props.update}
              desktop={desktop}
              onCheckNow={props.onCheckNow}
              onInstall={props.onInstall}
            />
          </section>
        </div>
      </div>
    </Modal>
  );
}
