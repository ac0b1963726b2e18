// The planner data model and file format: types, defaults, parsers, validation, load and text form.
export type * from "./plannerTypes";
export { CLASS_SORT_KEYS, DENSITIES, MAIN_TABS, ROSTER_SORT_KEYS } from "./plannerTypes";
export {
  COLUMN_DEFAULTS,
  COLUMN_LIMITS,
  CURRENT_VERSION,
  DEFAULT_THEME,
  KNOWN_VERSIONS,
  MAX_POWER,
  PORTRAIT_CARD_DEFAULTS,
  PORTRAIT_PREVIEW_DEFAULTS,
  THEMES,
  defaultPlannerData,
  newCharacter,
} from "./plannerDefaults";
export { parseLevel, parsePower } from "./fieldParsers";
export { MAX_NAME_UNITS, validateCharacter } from "./validateCharacter";
export { loadPlannerData } from "./loadPlannerData";
export {
  clampColumnSetting,
  normalizeColumns,
  normalizeNewerSettings,
  normalizePortraitCard,
  normalizePortraitPreview,
  normalizeWindowSize,
} from "./settingsNormalizers";
export { derivePortraitSource, isPortraitSource } from "./portraitSource";
export { serializePlannerData } from "./plannerText";
