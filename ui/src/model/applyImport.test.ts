import { ADD_DUPLICATES_MESSAGE, ROW_ERRORS_MESSAGE, applyImport, unlistedCount, type ImportMode } from "./applyImport";
import { DEFAULT_IMPORT_MAPPING } from "./importColumns";
import { parseImportRows } from "./importRows";
import type { Character } from "./plannerTypes";
import { character } from "./testRoster";

const item = { name: "Cap", image: "", notes: "" };

function roster(): Character[] {
  return [
    character("Aurelle", "Bishop", 200, {
      power: 5,
      goalLevel: 260,
      portrait: "managed:a.png",
      portraitSource: "manual",
      job5: true,
      equipment: { Hat: item },
    }),
    character("Bram", "Hero", 150),
    character("Cato", "Paladin", 120),
    character("Dara", "Mercedes", 110),
    character("Eska", "Aran", 100),
  ];
}

function run(text: string, mode: ImportMode, current = roster()) {
  const rows = parseImportRows(text, DEFAULT_IMPORT_MAPPING, false, current, {});
  return { rows, outcome: applyImport(current, rows, mode) };
}

function names(outcome: ReturnType<typeof applyImport>): string[] {
  if (!outcome.ok) throw new Error(outcome.message);
  return outcome.characters.map((c) => c.name);
}

test("Add appends new characters and refuses duplicates; Merge takes the same text", () => {
  expect(names(run("Fenn\tHero\t\t210", "Add").outcome)).toEqual(["Aurelle", "Bram", "Cato", "Dara", "Eska", "Fenn"]);
  expect(run("Fenn\tHero\nbram\tHero", "Add").outcome).toEqual({ ok: false, message: ADD_DUPLICATES_MESSAGE });
  expect(names(run("Fenn\tHero\nbram\tHero", "Merge").outcome)).toEqual([
    "Aurelle",
    "Cato",
    "Dara",
    "Eska",
    "Fenn",
    "bram",
  ]);
});

test("rows with errors fail in every mode", () => {
  for (const mode of ["Add", "Merge", "Replace"] as const) {
    expect(run("Fenn\tKnight", mode).outcome).toEqual({ ok: false, message: ROW_ERRORS_MESSAGE });
  }
});

test.each<[string, string, number | null]>([
  ["a level column with a value sets it", "AURELLE\tHero\t\t230", 230],
  ["a present but blank level cell clears it", "AURELLE\tHero\t\t", null],
  ["a line short of the level column keeps it", "AURELLE\tHero", 200],
  ["a line ending just before the level column keeps it", "AURELLE\tHero\t", 200],
])("Merge renames and keeps the rest: %s", (_, text, level) => {
  const { outcome } = run(text, "Merge");
  if (!outcome.ok) throw new Error(outcome.message);
  const merged = outcome.characters.at(-1)!;
  expect(merged).toEqual({ ...roster()[0], name: "AURELLE", className: "Hero", level });
  // A deep copy: the stored roster's items are not shared.
  expect(merged.equipment.Hat).not.toBe(roster()[0].equipment.Hat);
});

test("Replace keeps only the rows; a matched character keeps its id", () => {
  const { rows, outcome } = run("cato\tPaladin\t\t125\nNew\tHero", "Replace");
  if (!outcome.ok) throw new Error(outcome.message);
  expect(outcome.characters.map((c) => [c.id === "Cato", c.name])).toEqual([
    [true, "cato"],
    [false, "New"],
  ]);
  expect(unlistedCount(roster(), rows)).toBe(4);
});

test("Replace counts the unlisted characters by name key", () => {
  const { rows } = run("cato \tPaladin\n Bram\tHero", "Replace");
  expect(unlistedCount(roster(), rows)).toBe(3);
});

test.each<[string, ImportMode, string]>([
  ["a stored name with a trailing blank is found by Merge", "Merge", "aurelle\tHero"],
  ["a stored name with a trailing blank is a duplicate for Add", "Add", "aurelle\tHero"],
])("names compare by the planner's name key: %s", (_, mode, text) => {
  const current = [character("Aurelle ", "Bishop", 200), character("Bram", "Hero", 150)];
  const { rows, outcome } = run(text, mode, current);
  expect(rows[0].duplicate).toBe(true);
  if (mode === "Add") expect(outcome).toEqual({ ok: false, message: ADD_DUPLICATES_MESSAGE });
  else expect(names(outcome)).toEqual(["Bram", "aurelle"]);
});

test("a resulting roster that fails the planner's check is refused with its message", () => {
  // Two stored names that the planner already calls the same: nothing may build on them.
  const current = [character("Aurelle", "Bishop", 200), character("aurelle", "Hero", 150, { id: "second" })];
  expect(run("Fenn\tHero", "Add", current).outcome).toEqual({
    ok: false,
    message: "A character with that name already exists.",
  });
  expect(names(run("Fenn\tHero\naurelle\tHero", "Replace", current).outcome)).toEqual(["Fenn", "aurelle"]);
});
