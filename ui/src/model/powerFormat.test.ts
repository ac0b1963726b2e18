import { describe, expect, it } from "vitest";
import { editAroundComma, editFromRaw, formatPowerInput } from "./powerFormat";

describe("formatPowerInput", () => {
  it.each([
    ["12a3", "123"],
    ["1.5M", "15"],
    ["0012", "12"],
    ["007", "7"],
    ["000", "0"],
    ["abc", ""],
    ["", ""],
    ["39353173", "39,353,173"],
    ["39,353,173", "39,353,173"],
    ["999999999", "999,999,999"],
    ["1000000000", "999,999,999"],
    ["9".repeat(400), "999,999,999"],
    ["1 234", "1,234"],
  ])("turns %j into %j", (text, expected) => {
    expect(formatPowerInput(text)).toBe(expected);
  });
});

describe("caret rules", () => {
  it.each([
    ["typing 5 after 12 of 12,345", "125,345", 3, { value: "125,345", caret: 3 }],
    ["a dropped letter", "12x,345", 3, { value: "12,345", caret: 2 }],
    ["a digit that completes a group", "1234", 4, { value: "1,234", caret: 5 }],
    ["the caret at the start", "51,234", 0, { value: "51,234", caret: 0 }],
    ["a paste above the cap", "12345678901", 11, { value: "999,999,999", caret: 11 }],
  ])("after %s", (_label, raw, caret, expected) => {
    expect(editFromRaw(raw, caret)).toEqual(expected);
  });

  it.each([
    ["Backspace after the comma of 1,234", "1,234", 2, "Backspace", { value: "234", caret: 0 }],
    ["Delete before the comma of 12,345", "12,345", 2, "Delete", { value: "1,245", caret: 2 }],
    ["Backspace after a digit", "1,234", 3, "Backspace", null],
    ["Delete before a digit", "1,234", 0, "Delete", null],
    ["Delete at the end", "1,234", 5, "Delete", null],
    ["another key", "1,234", 2, "x", null],
  ])("%s", (_label, value, caret, key, expected) => {
    expect(editAroundComma(value, caret, key)).toEqual(expected);
  });
});
