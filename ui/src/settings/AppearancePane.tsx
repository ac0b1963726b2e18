// The Appearance section: every control applies at once as a quiet settings change.
import {
  COLUMN_DEFAULTS,
  DENSITIES,
  PORTRAIT_CARD_DEFAULTS,
  PORTRAIT_PREVIEW_DEFAULTS,
  THEMES,
  type Density,
  type PortraitPreviewSettings,
  type Settings,
} from "../model/plannerData";
import type { Size } from "../window/windowSizing";
import { PixelField } from "./PixelField";
import { pixelRange } from "./pixelText";
import { ACCENTS, COLUMN_FIELDS, FOCUS_HIGHLIGHTS, matchesDefaults, PREVIEW_CARD_FIELDS } from "./settingsChoices";
import { useWindowRestore } from "./useWindowRestore";

export interface AppearancePaneProps {
  settings: Settings;
  patchSettings(patch: Partial<Settings>): void;
  desktop: boolean;
  restoreWindow(): Promise<Size>;
}

const RESTORE_TITLE_DESKTOP = "Restore the default 1540 × 950 window size, fitted to this screen";
const RESTORE_TITLE_PREVIEW = "Available in the desktop application";
export function AppearancePane({ settings, patchSettings, desktop, restoreWindow }: AppearancePaneProps) {
  const windowRestore = useWindowRestore(restoreWindow);
  const preview = settings.portraitPreview;
  const setPreview = (change: Partial<PortraitPreviewSettings>) =>
    patchSettings({ portraitPreview: { ...preview, ...change } });
  const densityList = (label: string, key: "rosterDensity" | "focusDensity") => (
    <label>
      {label}
      <select
        aria-label={`${label} density`}
        value={settings[key]}
        onChange={(event) => patchSettings({ [key]: event.target.value as Density })}
      >
        {DENSITIES.map((density) => (
          <option key={density}>{density}</option>
        ))}
      </select>
    </label>
  );

  return (
    <>
      <h3>Theme</h3>
      <div className="theme-picker" role="radiogroup" aria-label="Theme">
        {THEMES.map((theme) => (
          <button
            key={theme.id}
            type="button"
            role="radio"
            aria-checked={settings.theme === theme.id}
            aria-label={`${theme.label} theme`}
            className={settings.theme === theme.id ? "theme-choice active" : "theme-choice"}
            onClick={() => patchSettings({ theme: theme.id })}
          >
            <span className={`theme-${theme.id}`}>
              <span />
              <span />
              <span />
            </span>
            {theme.label}
          </button>
        ))}
      </div>

      <h3>Accent color</h3>
      <div className="accent-picker">
        {ACCENTS.map((accent) => (
          <button
            key={accent.value}
            type="button"
            aria-label={`${accent.name} accent`}
            aria-pressed={settings.accent === accent.value}
            style={{ color: accent.value, borderColor: accent.value }}
            onClick={() => patchSettings({ accent: accent.value })}
          >
            {accent.name}
          </button>
        ))}
      </div>

      <h3>Current Focus row highlights</h3>
      <p className="muted">Combine any styles, or turn them all off. Milestone colors stay unchanged.</p>
      <div className="check-group">
        {FOCUS_HIGHLIGHTS.map(({ key, label }) => (
          <label key={key}>
            <input
              type="checkbox"
              checked={settings.focusHighlights[key]}
              onChange={(event) =>
                patchSettings({ focusHighlights: { ...settings.focusHighlights, [key]: event.target.checked } })
              }
            />
            {label}
          </label>
        ))}
      </div>

      <h3>Row density</h3>
      <div className="density-picker">
        {densityList("Full Roster", "rosterDensity")}
        {densityList("Current Focus", "focusDensity")}
      </div>

      <h3>Portrait preview</h3>
      <div className="check-group portrait-group">
        <label>
          <input
            type="checkbox"
            checked={preview.hover}
            onChange={(event) => setPreview({ hover: event.target.checked })}
          />
          Show on row hover
        </label>
        <label>
          <input
            type="checkbox"
            checked={preview.select}
            onChange={(event) => setPreview({ select: event.target.checked })}
          />
          Keep on row selection
        </label>
        <label>
          Position
          <select
            aria-label="Portrait preview position"
            value={preview.position}
            disabled={!preview.hover && !preview.select}
            onChange={(event) => setPreview({ position: event.target.value === "left" ? "left" : "cursor" })}
          >
            <option value="cursor">Under cursor</option>
            <option value="left">Left edge</option>
          </select>
        </label>
        <button
          type="button"
          className="reset-defaults"
          disabled={matchesDefaults(preview, PORTRAIT_PREVIEW_DEFAULTS)}
          onClick={() => patchSettings({ portraitPreview: { ...PORTRAIT_PREVIEW_DEFAULTS } })}
        >
          Reset to defaults
        </button>
      </div>

      <h3>Preview card</h3>
      <div className="check-group portrait-group">
        {PREVIEW_CARD_FIELDS.map(({ key, label }) => (
          <label key={key}>
            <input
              type="checkbox"
              checked={settings.portraitCard[key]}
              onChange={(event) =>
                patchSettings({ portraitCard: { ...settings.portraitCard, [key]: event.target.checked } })
              }
            />
            {label}
          </label>
        ))}
        <button
          type="button"
          className="reset-defaults"
          disabled={matchesDefaults(settings.portraitCard, PORTRAIT_CARD_DEFAULTS)}
          onClick={() => patchSettings({ portraitCard: { ...PORTRAIT_CARD_DEFAULTS } })}
        >
          Reset to defaults
        </button>
      </div>

      <h3>Columns</h3>
      <div className="column-fields">
        {COLUMN_FIELDS.map(({ key, label, kind }) => (
          <PixelField
            key={key}
            label={label}
            kind={kind}
            value={settings.columns[key]}
            onCommit={(value) => patchSettings({ columns: { ...settings.columns, [key]: value } })}
          />
        ))}
      </div>
      <div className="column-note">
        <span className="muted">
          Widths {pixelRange("width")} · header {pixelRange("header")}
        </span>
        <button
          type="button"
          disabled={matchesDefaults(settings.columns, COLUMN_DEFAULTS)}
          onClick={() => patchSettings({ columns: { ...COLUMN_DEFAULTS } })}
        >
          Reset columns
        </button>
      </div>

      <h3>Window</h3>
      <button
        type="button"
        disabled={!desktop || windowRestore.restoring}
        title={desktop ? RESTORE_TITLE_DESKTOP : RESTORE_TITLE_PREVIEW}
        onClick={() => void windowRestore.restore()}
      >
        {windowRestore.restoring ? "Restoring…" : "Restore default window size"}
      </button>
      {windowRestore.message !== "" &&
        (windowRestore.isError ? (
          <p className="error" role="alert">
            {windowRestore.message}
          </p>
        ) : (
          <p className="muted" role="status">
            {windowRestore.message}
          </p>
        ))}
    </>
  );
}
