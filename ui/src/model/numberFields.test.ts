import { describe, expect, it } from "vitest";
import { numberFieldText, parseNumberField, type NumberField } from "./numberFields";

describe("number fields", () => {
  it.each<[NumberField, number | null, string]>([
    ["level", null, ""],
    ["level", 250, "250"],
    ["goalLevel", 260, "260"],
    ["power", null, ""],
    ["power", 39353173, "39,353,173"],
    ["power", 0, "0"],
  ])("%s %j starts its edit as %j and reads back the same value", (field, value, text) => {
    expect(numberFieldText(field, value)).toBe(text);
    expect(parseNumberField(field, text)).toBe(value);
  });

  it.each<[NumberField, string, number | null]>([
    ["power", "2.01M", 2010000],
    ["level", " 7 ", 7],
    ["goalLevel", "", null],
  ])("%s reads %j as %j", (field, text, value) => {
    expect(parseNumberField(field, text)).toBe(value);
  });

  it.each<[NumberField, string, string]>([
    ["level", "301", "Level must be a whole number from 1 to 300, or blank."],
    ["goalLevel", "1.5", "Level must be a whole number from 1 to 300, or blank."],
    ["power", "12x", "Use a positive number or K, M, B suffix."],
  ])("%s refuses %j with its parser's message", (field, text, message) => {
    expect(() => parseNumberField(field, text)).toThrow(message);
  });
});
