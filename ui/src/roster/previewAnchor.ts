// Where the roster wants the portrait preview card, and the hooks through which the card plugs in.
import type { ComponentType } from "react";
import type { Character, PortraitCardSettings } from "../model/plannerData";

export interface PreviewAnchor {
  /** The card's centre when `center` is set, else its left edge (viewport px). */
  x: number;
  top: number;
  bottom: number;
  below: number;
  above: number;
  center?: boolean;
}

export interface PreviewCardProps {
  character: Character;
  card: PortraitCardSettings;
  anchor: PreviewAnchor;
}

/** The portrait preview card and its emptiness test; the table shows no card without them. */
export interface PreviewCardHooks {
  Card: ComponentType<PreviewCardProps>;
  hasContent(character: Character, card: PortraitCardSettings): boolean;
}

interface Edges {
  top: number;
  bottom: number;
}

/** The anchor beside a row, or null when the row is scrolled out of the visible body. */
export function rowAnchor(
  row: Edges,
  headBottom: number,
  scrollBottom: number,
  x: number,
  center: boolean,
): PreviewAnchor | null {
  if (row.bottom <= headBottom || row.top >= scrollBottom) return null;
  return { x, top: row.top, bottom: row.bottom, below: 4, above: 4, center };
}

export function pointerAnchor(x: number, y: number): PreviewAnchor {
  return { x, top: y, bottom: y, below: 20, above: 12, center: true };
}
