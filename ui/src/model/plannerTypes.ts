// Shapes of the planner data as the data file holds it (format "v1.2"), and the lists of values
// its choice settings take.

/** A managed image ("managed:<file>"), a web or data URL, an "/assets/" path, or "" for none. */
export type ImageReference = string;

export type PortraitSource = "rankings" | "manual" | "";

export interface EquipmentItem {
  name: string;
  image: ImageReference;
  notes: string;
}

export interface Character {
  id: string;
  name: string;
  className: string;
  level: number | null;
  goalLevel: number | null;
  power: number | null;
  portrait: ImageReference;
  portraitSource: PortraitSource;
  job5: boolean;
  job6: boolean;
  /** Slot name to item; an absent slot is empty. */
  equipment: Record<string, EquipmentItem>;
}

export const MAIN_TABS = ["Full Roster", "Current Focus", "Equipment", "Classes"] as const;
export type MainTab = (typeof MAIN_TABS)[number];
export const DENSITIES = ["Compact", "Comfortable", "Relaxed"] as const;
export type Density = (typeof DENSITIES)[number];
export const ROSTER_SORT_KEYS = ["level", "power", "name", "class"] as const;
export type RosterSort = (typeof ROSTER_SORT_KEYS)[number];
export const CLASS_SORT_KEYS = ["name", "race", "type", "level"] as const;
export type ClassSort = (typeof CLASS_SORT_KEYS)[number];
export type ClassOwnership = "" | "owned" | "missing";
export type ThemeId = "gray" | "navy";
export type ColumnKind = "width" | "header";

export interface Theme {
  id: ThemeId;
  label: string;
}

export interface FocusHighlights {
  tint: boolean;
  stripe: boolean;
  name: boolean;
  star: boolean;
  outline: boolean;
}

/** Widths of the milestone column groups and the roster header height, in px. */
export interface ColumnSettings {
  early: number;
  mid: number;
  late: number;
  header: number;
}

export interface PortraitPreviewSettings {
  hover: boolean;
  select: boolean;
  position: "cursor" | "left";
}

export interface PortraitCardSettings {
  portrait: boolean;
  name: boolean;
  typeIcon: boolean;
  className: boolean;
  classImage: boolean;
  level: boolean;
  power: boolean;
}

export interface WindowSize {
  width: number;
  height: number;
  maximized: boolean;
}

export interface Settings {
  tab: MainTab;
  accent: string;
  focusHighlights: FocusHighlights;
  /** Single density of older files; still written and checked, not used for display. */
  density: Density;
  rosterDensity: Density;
  focusDensity: Density;
  /** Horizontal scroll offset of the roster table per tab name. */
  scroll: Record<string, number>;
  sort: RosterSort;
  search: string;
  classFilter: string;
  focusManual: boolean;
  equipmentTabs: string[];
  equipmentActive: string;
  raceFilter: string;
  typeFilter: string;
  classSearch: string;
  classSort: ClassSort;
  columns: ColumnSettings;
  portraitPreview: PortraitPreviewSettings;
  portraitCard: PortraitCardSettings;
  theme: ThemeId;
  compact: boolean;
  /** Normal window size remembered while the compact window is active. */
  normalWindow: WindowSize | null;
  classOwnership: ClassOwnership;
  updateCheck: boolean;
}

export interface PlannerData {
  schema: number;
  version: string;
  characters: Character[];
  /** Ids of the Current Focus characters in their manual order. */
  focus: string[];
  /** Manual Legion rank as an index into LEGION_RANKS; null = automatic. */
  rankOverride: number | null;
  settings: Settings;
}

/** A change made on a draft of the live data, as if on a deep copy of it. */
export type DataChange = (draft: PlannerData) => void;
