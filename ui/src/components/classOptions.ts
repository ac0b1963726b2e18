// The class picker's rules: which classes the typed text lists, and where the list stands.
import { COLLATED_CLASS_NAMES } from "../model/legionRules";

export const LIST_MIN_WIDTH = 200;
const EDGE = 8;
const GAP_BELOW = 4;
// Room kept under the list's top so that its 240 px stay (mostly) inside the window.
const ROOM_BELOW = 250;

/** The class names that contain the text, by plain lower-casing; blanks count as typed. */
export function classOptions(text: string): string[] {
  const wanted = text.toLowerCase();
  return COLLATED_CLASS_NAMES.filter((name) => name.toLowerCase().includes(wanted));
}

export interface ListPlace {
  left: number;
  top: number;
  width: number;
}

/** The list's fixed position from the field's box and the window's inner size. */
export function placeClassList(
  field: { left: number; bottom: number; width: number },
  viewport: { width: number; height: number },
): ListPlace {
  const width = Math.max(field.width, LIST_MIN_WIDTH);
  const left = Math.max(EDGE, Math.min(field.left, viewport.width - width - EDGE));
  const top = Math.max(EDGE, Math.min(field.bottom + GAP_BELOW, viewport.height - ROOM_BELOW));
  return { left, top, width };
}

/** The highlight after an arrow key, kept on the list (at 0 when it is empty). */
export function moveHighlight(index: number, step: 1 | -1, count: number): number {
  return Math.max(0, Math.min(index + step, count - 1));
}
