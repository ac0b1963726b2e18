import { describe, expect, it } from "vitest";
import { matchesDefaults } from "./settingsChoices";

describe("matchesDefaults", () => {
  const defaults = { hover: false, select: true, position: "cursor" };
  it.each([
    [{ hover: false, select: true, position: "cursor" }, true],
    [{ hover: false, select: true, position: "cursor", extra: 1 }, true],
    [{ hover: true, select: true, position: "cursor" }, false],
    [{ hover: false, select: true }, false],
    [{ hover: 0, select: true, position: "cursor" }, false],
  ])("%j → %s", (value, matches) => {
    expect(matchesDefaults(value as Record<string, unknown>, defaults)).toBe(matches);
  });
});
