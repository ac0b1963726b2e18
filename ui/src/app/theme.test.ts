import { afterEach, describe, expect, it, vi } from "vitest";
import { applyTheme, loadTheme, THEME_KEY } from "./theme";

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  document.documentElement.removeAttribute("data-theme");
});

describe("theme", () => {
  it.each([
    ["navy", "navy"],
    ["gray", "gray"],
    ["dark", "gray"],
    [null, "gray"],
  ])("loads a stored %s as %s", (stored, theme) => {
    if (stored !== null) localStorage.setItem(THEME_KEY, stored);
    expect(loadTheme()).toBe(theme);
  });

  it("falls back to gray and still applies when storage throws", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(loadTheme()).toBe("gray");
    expect(() => applyTheme("navy")).not.toThrow();
    expect(document.documentElement.dataset.theme).toBe("navy");
  });

  it("stores what it applies", () => {
    applyTheme("navy");
    expect(localStorage.getItem(THEME_KEY)).toBe("navy");
    expect(document.documentElement.getAttribute("data-theme")).toBe("navy");
  });
});
