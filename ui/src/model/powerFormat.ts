// Combat Power as typed: digits only, capped, grouped with commas; and where the caret goes.
import { MAX_POWER } from "./plannerData";

function isDigit(ch: string): boolean {
  return ch >= "0" && ch <= "9";
}

function groupDigits(value: number): string {
  return String(value).replace(/\B(?=(\d{3})+(?!\d))/g, ",");
}

export function formatPowerInput(text: string): string {
  const digits = text.replace(/[^0-9]/g, "");
  if (digits === "") return "";
  // Number() of a very long digit run is imprecise or Infinity, but still above the cap.
  return groupDigits(Math.min(Number(digits), MAX_POWER));
}

export function digitsBefore(text: string, position: number): number {
  let count = 0;
  for (let i = 0; i < position && i < text.length; i++) if (isDigit(text[i])) count++;
  return count;
}

/** The position just after the given number of digits, or the end when there are fewer. */
export function positionAfterDigits(text: string, digits: number): number {
  if (digits <= 0) return 0;
  let seen = 0;
  for (let i = 0; i < text.length; i++) {
    if (isDigit(text[i]) && ++seen === digits) return i + 1;
  }
  return text.length;
}

export interface PowerEdit {
  value: string;
  caret: number;
}

/** The formatted text and caret after the input's text changed to raw with the caret at caret. */
export function editFromRaw(raw: string, caret: number): PowerEdit {
  const value = formatPowerInput(raw);
  return { value, caret: positionAfterDigits(value, digitsBefore(raw, caret)) };
}

/**
 * Backspace or Delete next to a comma removes the digit beyond the comma instead of
 * the comma, which formatting would put straight back. Null when the browser's own
 * editing should run.
 */
export function editAroundComma(value: string, caret: number, key: string): PowerEdit | null {
  if (key === "Backspace" && caret >= 2 && value[caret - 1] === ",") {
    const next = formatPowerInput(value.slice(0, caret - 2) + value.slice(caret - 1));
    return { value: next, caret: Math.max(0, caret - 2) };
  }
  if (key === "Delete" && value[caret] === "," && caret + 1 < value.length) {
    const next = formatPowerInput(value.slice(0, caret + 1) + value.slice(caret + 2));
    return { value: next, caret };
  }
  return null;
}
