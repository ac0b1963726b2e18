import { CLASS_TABLE } from "./classTable";
import { matchClassName, normalizeKey, splitImportLines } from "./importText";

test("every class name matches itself, lower-cased and squeezed, under 54 distinct keys", () => {
  expect(new Set(CLASS_TABLE.map((entry) => normalizeKey(entry.name))).size).toBe(54);
  for (const { name } of CLASS_TABLE) {
    expect(matchClassName(name)).toBe(name);
    expect(matchClassName(name.toLowerCase())).toBe(name);
    expect(matchClassName(` ${name.toUpperCase().replace(/ /g, "-")} `)).toBe(name);
  }
});

test.each([
  ["night lord", "Night Lord"],
  ["NightLord", "Night Lord"],
  ["Night-Lord", "Night Lord"],
  ["fp mage", "F/P Mage"],
  ["F/P Mage", "F/P Mage"],
  ["il mage", "I/L Mage"],
  ["", ""],
  ["Knight", ""],
  ["Night Lords", ""],
])("matchClassName(%j) = %j", (text, expected) => {
  expect(matchClassName(text)).toBe(expected);
});

test.each([
  ["Postać", "posta"],
  ["Character Name", "charactername"],
  ["LVL.", "lvl"],
])("normalizeKey(%j)", (text, key) => {
  expect(normalizeKey(text)).toBe(key);
});

test("one byte-order mark is dropped; LF and CRLF split, a lone CR does not", () => {
  expect(splitImportLines("\uFEFFa\r\nb\nc\rd")).toEqual(["a", "b", "c\rd"]);
  expect(splitImportLines("\uFEFF\uFEFFa")).toEqual(["\uFEFFa"]);
});
