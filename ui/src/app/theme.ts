// The remembered theme: applied before the data has loaded, so the first paint
// already has the user's colours.
import { DEFAULT_THEME, THEMES, type ThemeId } from "../model/plannerData";

export const THEME_KEY = "cv.theme";

/** The stored theme when it is a known one, else the default; a failing storage gives the default too. */
export function loadTheme(): ThemeId {
  try {
    const stored = window.localStorage.getItem(THEME_KEY);
    const known = THEMES.find((theme) => theme.id === stored);
    if (known) return known.id;
  } catch {
    // Storage may be unavailable; the default theme still shows.
  }
  return DEFAULT_THEME;
}

export function applyTheme(id: string): void {
  document.documentElement.setAttribute("data-theme", id);
  try {
    window.localStorage.setItem(THEME_KEY, id);
  } catch {
    // Not remembered for the next start, but shown now.
  }
}
