import { DEFAULT_IMPORT_MAPPING } from "./importColumns";
import { NAME_ERROR, REPEATED_NAME_ERROR, UNMAPPED_CLASS_ERROR, parseImportRows, unmappedClasses } from "./importRows";
import { character } from "./testRoster";

const LEVEL_ERROR = "Level must be a whole number from 1 to 300, or blank.";
const FOUR = DEFAULT_IMPORT_MAPPING;

test("row numbers count blank lines and the header; a byte-order mark is ignored", () => {
  const text = "\uFEFFName\tClass\tImage\tLevel\r\n\r\nAurelle\tbishop\t\t250\n   \nBram\tNightLord\nCato\tHero\t\t\n";
  const rows = parseImportRows(text, FOUR, true, [], {});
  expect(rows.map((row) => [row.row, row.name, row.className, row.level, row.levelPresent, row.error])).toEqual([
    [3, "Aurelle", "Bishop", 250, true, ""],
    [5, "Bram", "Night Lord", null, false, ""],
    [6, "Cato", "Hero", null, true, ""],
  ]);
});

test("without the header flag the first line is a character", () => {
  const rows = parseImportRows("Name\tHero", { name: 0, className: 1, level: -1 }, false, [], {});
  expect(rows.map((row) => row.name)).toEqual(["Name"]);
});

test.each<[string, string, string]>([
  ["a good row", "Aurelle\tBishop\t\t200", ""],
  ["a bad level", "Aurelle\tBishop\t\t301", LEVEL_ERROR],
  ["a bad level and no name", "\tBishop\t\tabc", NAME_ERROR],
  ["81 units of name, known class", `${"x".repeat(81)}\tBishop`, NAME_ERROR],
  ["81 units of name, unknown class", `${"x".repeat(81)}\tKnight`, UNMAPPED_CLASS_ERROR],
  ["80 units of name after trimming", `  ${"x".repeat(80)}  \tBishop`, ""],
  ["an empty class cell", "Aurelle\t\t\t200", UNMAPPED_CLASS_ERROR],
  ["a line without a class cell", "Aurelle", UNMAPPED_CLASS_ERROR],
])("row error: %s", (_, line, error) => {
  expect(parseImportRows(line, FOUR, false, [], {})[0].error).toBe(error);
});

test("a repeated name wins over every other error, and every earlier name counts as seen", () => {
  const text = ["Aurelle\tKnight", "AURELLE\tBishop\t\t999", "\tBishop", "\tKnight", "Bram\tHero"].join("\n");
  const rows = parseImportRows(text, FOUR, false, [], {});
  expect(rows.map((row) => row.error)).toEqual([
    UNMAPPED_CLASS_ERROR,
    REPEATED_NAME_ERROR,
    NAME_ERROR,
    REPEATED_NAME_ERROR,
    "",
  ]);
});

test("repeats and duplicates compare by the planner's name key: trimmed stored names, en lower-casing", () => {
  const roster = [character("Aurelle ", "Bishop", 200), character("İris", "Hero", 200)];
  const rows = parseImportRows("aurelle\tHero\ni̇ris\tHero\nNew\tHero", FOUR, false, roster, {});
  expect(rows.map((row) => row.duplicate)).toEqual([true, true, false]);
});

test("an override maps its raw class only once it is a class name of the table", () => {
  const text = "A\tPriestess\nB\tPriestess\nC\t";
  const typing = parseImportRows(text, FOUR, false, [], { Priestess: "bish" });
  expect(typing.map((row) => row.className)).toEqual(["", "", ""]);
  expect(unmappedClasses(typing)).toEqual(["Priestess", ""]);
  const chosen = parseImportRows(text, FOUR, false, [], { Priestess: "Bishop", "": "Hero" });
  expect(chosen.map((row) => row.className)).toEqual(["Bishop", "Bishop", "Hero"]);
  expect(unmappedClasses(chosen)).toEqual([]);
  // A loose spelling in the picker is not a class name.
  expect(parseImportRows(text, FOUR, false, [], { Priestess: "bishop" })[0].className).toBe("");
});
