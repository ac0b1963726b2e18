// The fixed choices the settings dialog offers, in the order it shows them.
import type { ColumnKind, ColumnSettings, FocusHighlights, PortraitCardSettings } from "../model/plannerData";

export const ACCENTS: readonly { name: string; value: string }[] = [
  { name: "Blue", value: "#6a9bff" },
  { name: "Purple", value: "#aa86ff" },
  { name: "Green", value: "#55c6a3" },
  { name: "Orange", value: "#eea35c" },
  { name: "Red", value: "#ed747f" },
];

export const FOCUS_HIGHLIGHTS: readonly { key: keyof FocusHighlights; label: string }[] = [
  { key: "tint", label: "Subtle tint" },
  { key: "stripe", label: "Left stripe" },
  { key: "name", label: "Name emphasis" },
  { key: "star", label: "Star marker" },
  { key: "outline", label: "Outline" },
];

export const PREVIEW_CARD_FIELDS: readonly { key: keyof PortraitCardSettings; label: string }[] = [
  { key: "portrait", label: "Portrait" },
  { key: "name", label: "Name" },
  { key: "typeIcon", label: "Class type icon" },
  { key: "className", label: "Class name" },
  { key: "classImage", label: "Class image" },
  { key: "level", label: "Level" },
  { key: "power", label: "Combat Power" },
];

export const COLUMN_FIELDS: readonly { key: keyof ColumnSettings; label: string; kind: ColumnKind }[] = [
  { key: "early", label: "60–180 width", kind: "width" },
  { key: "mid", label: "200–255 width", kind: "width" },
  { key: "late", label: "260–300 width", kind: "width" },
  { key: "header", label: "Header height", kind: "header" },
];

/** True when every key of the defaults has a strictly equal entry in the value; extra keys are not looked at. */
export function matchesDefaults<T extends object>(value: T, defaults: Readonly<T>): boolean {
  return (Object.keys(defaults) as (keyof T)[]).every((key) => value[key] === defaults[key]);
}
