import { describe, expect, it } from "vitest";
import type { ColumnKind } from "../model/plannerData";
import { commitPixelText, digitsOnly, pixelRange } from "./pixelText";

describe("column field rules", () => {
  it.each<[ColumnKind, string, number, string, number | null]>([
    ["width", "5", 25, "16", 16],
    ["width", "999", 25, "60", 60],
    ["header", "999", 44, "80", 80],
    ["header", "7", 44, "30", 30],
    ["width", "040", 25, "40", 40],
    ["width", " 33 ", 25, "33", 33],
    // Unchanged values show the number again but store nothing.
    ["width", "25", 25, "25", null],
    ["width", "10", 16, "16", null],
    // Blank falls back to the stored value.
    ["width", "", 25, "25", null],
    ["header", "   ", 44, "44", null],
    ["width", "abc", 25, "25", null],
  ])("%s field: %j over %i shows %s and stores %s", (kind, text, current, shown, value) => {
    expect(commitPixelText(kind, text, current)).toEqual({ shown, value });
  });

  it("keeps only digits while typing", () => {
    expect(digitsOnly("1a2-3.")).toBe("123");
    expect(digitsOnly("px")).toBe("");
  });

  it("names each kind's range", () => {
    expect(pixelRange("width")).toBe("16–60 px");
    expect(pixelRange("header")).toBe("30–80 px");
  });
});
