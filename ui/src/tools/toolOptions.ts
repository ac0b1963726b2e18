// The choices offered by the filter and sort tools.
import { CLASS_TABLE } from "../model/legionRules";
import type { ClassOwnership, ClassSort, RosterSort } from "../model/plannerData";

// Races and types by code units.
export const RACES: readonly string[] = [...new Set(CLASS_TABLE.map((entry) => entry.race))].sort();
export const TYPES: readonly string[] = [...new Set(CLASS_TABLE.map((entry) => entry.type))].sort();

export const ROSTER_SORTS: readonly (readonly [RosterSort, string])[] = [
  ["level", "By level"],
  ["name", "By name"],
  ["class", "By class"],
  ["power", "By combat power"],
];

export const CLASS_SORTS: readonly (readonly [ClassSort, string])[] = [
  ["name", "By class"],
  ["race", "By race"],
  ["type", "By type"],
  ["level", "By your level"],
];

export const OWNERSHIP_CHOICES: readonly (readonly [ClassOwnership, string])[] = [
  ["", "All classes"],
  ["owned", "Owned"],
  ["missing", "Missing"],
];
