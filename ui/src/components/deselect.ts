// The shell-wide "clear the selection" signal: the header, the command row and the compact
// toggle send it; the roster table listens.
import type { MouseEvent } from "react";

export const DESELECT_EVENT = "cv.deselect";

export function requestDeselect(): void {
  window.dispatchEvent(new Event(DESELECT_EVENT));
}

/** A click on the bare element (not on a child) clears the roster's selection. */
export function deselectOnBareClick(event: MouseEvent<HTMLElement>): void {
  if (event.target === event.currentTarget) requestDeselect();
}

export function onDeselect(handler: () => void): () => void {
  window.addEventListener(DESELECT_EVENT, handler);
  return () => window.removeEventListener(DESELECT_EVENT, handler);
}
