// What the portrait preview card shows, and where it stands beside its anchor.
import type { Character, PortraitCardSettings } from "../model/plannerData";
import type { PreviewAnchor } from "../roster/previewAnchor";
import { formatPower } from "../model/formatPower";

export interface PreviewCardContent {
  name: string;
  className: string;
  /** "Level: … · CP: …", either part, or the empty text. */
  stats: string;
}

export function previewCardContent(character: Character, card: PortraitCardSettings): PreviewCardContent {
  const stats: string[] = [];
  if (card.level) stats.push(`Level: ${character.level ?? "—"}`);
  if (card.power && character.power !== null) stats.push(`CP: ${formatPower(character.power)}`);
  return {
    name: card.name ? character.name : "",
    className: card.className ? character.className : "",
    stats: stats.join(" · "),
  };
}

export function previewCardHasContent(character: Character, card: PortraitCardSettings): boolean {
  const content = previewCardContent(character, card);
  return (
    (card.portrait && character.portrait !== "") ||
    content.name !== "" ||
    content.className !== "" ||
    content.stats !== "" ||
    card.typeIcon ||
    card.classImage
  );
}

const EDGE = 8;

export interface CardSpot {
  left: number;
  top: number;
}

/** Below the anchor, above it when there is no room, kept 8 px inside the viewport. */
export function placePreviewCard(
  anchor: PreviewAnchor,
  size: { width: number; height: number },
  viewport: { width: number; height: number },
): CardSpot {
  let top = anchor.bottom + anchor.below;
  if (top + size.height > viewport.height - EDGE) top = anchor.top - anchor.above - size.height;
  top = Math.max(EDGE, Math.min(top, viewport.height - size.height - EDGE));
  const x = anchor.center ? anchor.x - size.width / 2 : anchor.x;
  const left = Math.round(Math.max(EDGE, Math.min(x, viewport.width - size.width - EDGE)));
  return { left, top };
}
