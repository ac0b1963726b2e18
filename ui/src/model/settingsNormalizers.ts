// Settings that a load repairs instead of refusing: newer keys, window size, columns, portrait card and preview.
import { COLUMN_DEFAULTS, COLUMN_LIMITS, DEFAULT_THEME, PORTRAIT_CARD_DEFAULTS, THEMES } from "./plannerDefaults";
import { isFiniteNumber, isObject, isSet, own } from "./jsonGuards";
import type {
  ColumnKind,
  ColumnSettings,
  PortraitCardSettings,
  PortraitPreviewSettings,
  Settings,
  WindowSize,
} from "./plannerTypes";

const CLASS_OWNERSHIPS: readonly unknown[] = ["", "owned", "missing"];

/** Fixes theme, compact, normalWindow, classOwnership and updateCheck in place; absent keys are appended. */
export function normalizeNewerSettings(settings: Settings): void {
  const record = settings as unknown as Record<string, unknown>;
  const theme = own(record, "theme");
  settings.theme = THEMES.find((entry) => entry.id === theme)?.id ?? DEFAULT_THEME;
  settings.compact = own(record, "compact") === true;
  settings.normalWindow = normalizeWindowSize(own(record, "normalWindow"));
  const ownership = own(record, "classOwnership");
  settings.classOwnership = CLASS_OWNERSHIPS.includes(ownership) ? (ownership as Settings["classOwnership"]) : "";
  settings.updateCheck = own(record, "updateCheck") !== false;
}

const WINDOW_MIN = 200;
const WINDOW_MAX = 20_000;

function isWindowExtent(value: unknown): value is number {
  return isFiniteNumber(value) && value >= WINDOW_MIN && value <= WINDOW_MAX;
}

/** Bounds are tested before rounding, so 199.6 and 20,000.4 give null. */
export function normalizeWindowSize(value: unknown): WindowSize | null {
  if (!isSet(value) || !isObject(value)) return null;
  const width = own(value, "width");
  const height = own(value, "height");
  if (!isWindowExtent(width) || !isWindowExtent(height)) return null;
  return { width: Math.round(width), height: Math.round(height), maximized: own(value, "maximized") === true };
}

const DECIMAL_TEXT = /^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$/;

function columnNumber(value: unknown): number {
  if (typeof value === "number") return value;
  if (typeof value === "string") {
    const trimmed = value.trim();
    if (trimmed === "") return 0;
    return DECIMAL_TEXT.test(trimmed) ? Number(trimmed) : Number.NaN;
  }
  if (value === null || value === false) return 0;
  if (value === true) return 1;
  return Number.NaN;
}

/** A whole number within the kind's limits, or NaN when the value holds no number. */
export function clampColumnSetting(kind: ColumnKind, value: unknown): number {
  const { min, max } = kind === "header" ? COLUMN_LIMITS.header : COLUMN_LIMITS.width;
  // Math.round takes halves upward (2.5 -> 3, -2.5 -> -2).
  const rounded = Math.round(columnNumber(value));
  if (!Number.isFinite(rounded)) return Number.NaN;
  return Math.min(max, Math.max(min, rounded));
}

function sourceObject(value: unknown): Record<string, unknown> {
  return isSet(value) && isObject(value) ? value : {};
}

/** An absent or non-numeric entry gets its default; null counts as 0 and so gets the lower limit. */
export function normalizeColumns(value: unknown): ColumnSettings {
  const source = sourceObject(value);
  const entry = (key: keyof ColumnSettings, kind: ColumnKind): number => {
    const clamped = clampColumnSetting(kind, own(source, key));
    return Number.isNaN(clamped) ? COLUMN_DEFAULTS[key] : clamped;
  };
  return {
    early: entry("early", "width"),
    mid: entry("mid", "width"),
    late: entry("late", "width"),
    header: entry("header", "header"),
  };
}

export function normalizePortraitPreview(value: unknown): PortraitPreviewSettings {
  const source = sourceObject(value);
  const hover = own(source, "hover");
  const select = own(source, "select");
  const position = own(source, "position");
  return {
    hover: typeof hover === "boolean" ? hover : false,
    select: typeof select === "boolean" ? select : true,
    position: position === "cursor" || position === "left" ? position : "cursor",
  };
}

export function normalizePortraitCard(value: unknown): PortraitCardSettings {
  const source = sourceObject(value);
  const card: PortraitCardSettings = { ...PORTRAIT_CARD_DEFAULTS };
  for (const key of Object.keys(card) as (keyof PortraitCardSettings)[]) {
    const switched = own(source, key);
    if (typeof switched === "boolean") card[key] = switched;
  }
  return card;
}
