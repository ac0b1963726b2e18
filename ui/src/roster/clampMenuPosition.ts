// Keeps a pop-up menu at least 6 px inside the viewport.
const MARGIN = 6;

export function clampMenuPosition(
  x: number,
  y: number,
  menuWidth: number,
  menuHeight: number,
  viewportWidth: number,
  viewportHeight: number,
): { left: number; top: number } {
  return {
    left: Math.max(MARGIN, Math.min(x, viewportWidth - menuWidth - MARGIN)),
    top: Math.max(MARGIN, Math.min(y, viewportHeight - menuHeight - MARGIN)),
  };
}
