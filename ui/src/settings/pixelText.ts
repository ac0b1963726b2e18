// The typing and commit rules of a column field.
import { clampColumnSetting, COLUMN_LIMITS, type ColumnKind } from "../model/plannerData";

/** Digits only, as the user types. */
export const digitsOnly = (text: string): string => text.replace(/\D/g, "");

export const pixelRange = (kind: ColumnKind): string => `${COLUMN_LIMITS[kind].min}–${COLUMN_LIMITS[kind].max} px`;

/** What the field shows after a commit, and the value to store (null: nothing to store). */
export function commitPixelText(
  kind: ColumnKind,
  text: string,
  current: number,
): { shown: string; value: number | null } {
  const trimmed = text.trim();
  const clamped = trimmed === "" ? Number.NaN : clampColumnSetting(kind, trimmed);
  if (Number.isNaN(clamped)) return { shown: String(current), value: null };
  return { shown: String(clamped), value: clamped === current ? null : clamped };
}
