// Constants of the data format and the values of a new planner and a new character.
import type {
  Character,
  ColumnKind,
  ColumnSettings,
  PlannerData,
  PortraitCardSettings,
  PortraitPreviewSettings,
  Theme,
  ThemeId,
} from "./plannerTypes";

export const CURRENT_VERSION = "v1.2";

export const KNOWN_VERSIONS: readonly string[] = [
  "v0.1",
  "v0.2",
  "v0.3",
  "v0.4",
  "v0.5",
  "v0.6",
  "v1.0",
  "v1.1",
  "v1.2",
];

export const MAX_POWER = 999_999_999;

export const COLUMN_DEFAULTS: Readonly<ColumnSettings> = Object.freeze({ early: 25, mid: 34, late: 34, header: 44 });

export const COLUMN_LIMITS: Readonly<Record<ColumnKind, Readonly<{ min: number; max: number }>>> = Object.freeze({
  width: Object.freeze({ min: 16, max: 60 }),
  header: Object.freeze({ min: 30, max: 80 }),
});

export const PORTRAIT_PREVIEW_DEFAULTS: Readonly<PortraitPreviewSettings> = Object.freeze({
  hover: false,
  select: true,
  position: "cursor",
});

export const PORTRAIT_CARD_DEFAULTS: Readonly<PortraitCardSettings> = Object.freeze({
  portrait: true,
  name: true,
  typeIcon: true,
  className: true,
  classImage: true,
  level: true,
  power: true,
});

export const THEMES: readonly Readonly<Theme>[] = Object.freeze([
  Object.freeze({ id: "gray", label: "Gray" }),
  Object.freeze({ id: "navy", label: "Navy" }),
]);

export const DEFAULT_THEME: ThemeId = "gray";

/** A new planner; every nested object is fresh, so an edit never reaches a constant. */
export function defaultPlannerData(): PlannerData {
  return {
    schema: 1,
    version: CURRENT_VERSION,
    characters: [],
    focus: [],
    rankOverride: null,
    settings: {
      tab: "Full Roster",
      accent: "#6a9bff",
      focusHighlights: { tint: false, stripe: false, name: true, star: true, outline: false },
      density: "Comfortable",
      rosterDensity: "Comfortable",
      focusDensity: "Comfortable",
      scroll: {},
      sort: "level",
      search: "",
      classFilter: "",
      focusManual: false,
      equipmentTabs: [],
      equipmentActive: "",
      raceFilter: "",
      typeFilter: "",
      classSearch: "",
      classSort: "name",
      columns: { ...COLUMN_DEFAULTS },
      portraitPreview: { ...PORTRAIT_PREVIEW_DEFAULTS },
      portraitCard: { ...PORTRAIT_CARD_DEFAULTS },
      theme: DEFAULT_THEME,
      compact: false,
      normalWindow: null,
      classOwnership: "",
      updateCheck: true,
    },
  };
}

/** A new roster entry with a random id; callers validate it. */
export function newCharacter(name: string, className: string, level: number | null = null): Character {
  return {
    id: crypto.randomUUID(),
    name,
    className,
    level,
    goalLevel: null,
    power: null,
    portrait: "",
    portraitSource: "",
    job5: false,
    job6: false,
    equipment: {},
  };
}
