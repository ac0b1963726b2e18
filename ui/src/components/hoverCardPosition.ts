// Where a hover card goes: below its anchor, kept inside the window by the card's largest size.

const CARD_MAX_WIDTH = 330;
const CARD_MAX_DOWN = 300;
const EDGE = 8;
const GAP_BELOW = 6;

export interface CardPosition {
  left: number;
  top: number;
}

export function hoverCardPosition(
  anchor: { left: number; bottom: number },
  viewport: { width: number; height: number },
): CardPosition {
  return {
    left: Math.max(EDGE, Math.min(anchor.left, viewport.width - CARD_MAX_WIDTH)),
    top: Math.max(EDGE, Math.min(anchor.bottom + GAP_BELOW, viewport.height - CARD_MAX_DOWN)),
  };
}
