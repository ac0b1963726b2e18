import { detectImportColumns, importColumnCount, isMappingValid } from "./importColumns";

test.each<[string, string, { name: number; className: number; level: number }, boolean]>([
  ["Name Class Image Level", "Name\tClass\tImage\tLevel\nA\tHero\t\t200", { name: 0, className: 1, level: 3 }, true],
  ["Character Name and Job", "Character Name\tJob\nA\tHero", { name: 0, className: 1, level: -1 }, true],
  ["headings in another order", "Lvl\tJob\tPostać\n200\tHero\tA", { name: 2, className: 1, level: 0 }, true],
  ["a byte-order mark before the heading", "\uFEFFName\tClass Name", { name: 0, className: 1, level: -1 }, true],
  ["a name heading without a class heading", "Name\tSomething\tLevel", { name: 0, className: 1, level: 2 }, false],
  ["two cells", "A\tHero\nB\tHero\t\t200", { name: 0, className: 1, level: -1 }, false],
  ["three cells", "A\tHero\t200", { name: 0, className: 1, level: 2 }, false],
  ["four cells", "A\tHero\timg\t200", { name: 0, className: 1, level: 3 }, false],
  ["six cells", "A\tHero\timg\t200\tx\ty", { name: 0, className: 1, level: 3 }, false],
  ["empty text", "", { name: 0, className: 1, level: -1 }, false],
])("%s", (_, text, mapping, header) => {
  const detected = detectImportColumns(text);
  expect(detected.mapping).toEqual(mapping);
  expect(detected.header).toBe(header);
});

test.each([
  [{ name: 0, className: 1, level: 3 }, true],
  [{ name: 0, className: 1, level: -1 }, true],
  [{ name: 1, className: 1, level: -1 }, false],
  [{ name: 0, className: 1, level: 0 }, false],
  [{ name: 0, className: 1, level: 1 }, false],
])("isMappingValid(%j)", (mapping, valid) => {
  expect(isMappingValid(mapping)).toBe(valid);
});

test("the selects offer the widest line's columns, at least four", () => {
  expect(importColumnCount("a\tb")).toBe(4);
  expect(importColumnCount("a\tb\nc\td\te\tf\tg\th")).toBe(6);
});
