import { newCharacter } from "./plannerDefaults";
import type { Character } from "./plannerTypes";
import { validateCharacter } from "./validateCharacter";

function make(overrides: Partial<Character> = {}): Character {
  return { ...newCharacter("Aurelle", "Bishop", 200), ...overrides };
}

function validationError(character: Character, roster: Character[]): string {
  try {
    validateCharacter(character, roster);
  } catch (error) {
    return (error as Error).message;
  }
  return "valid";
}

const NAME_MESSAGE = "Name is required (maximum 80 characters).";
const LEVEL_MESSAGE = "Level must be a whole number from 1 to 300, or blank.";

test.each<[string, Partial<Character>, string]>([
  ["a plain character", {}, "valid"],
  ["80 units of name", { name: "x".repeat(80) }, "valid"],
  ["81 units of name", { name: "x".repeat(81) }, NAME_MESSAGE],
  ["80 units counted untrimmed", { name: ` ${"x".repeat(79)} ` }, NAME_MESSAGE],
  ["a blank name", { name: " \u3000\t" }, NAME_MESSAGE],
  ["a blank name and no class", { name: "", className: "" }, NAME_MESSAGE],
  ["a class in another case", { className: "bishop" }, "Choose a recognized class."],
  ["a class with a space", { className: "Bishop " }, "Choose a recognized class."],
  ["no levels and no power", { level: null, goalLevel: null, power: null }, "valid"],
  ["level 300 and goal 1", { level: 300, goalLevel: 1 }, "valid"],
  ["level 301", { level: 301 }, LEVEL_MESSAGE],
  ["goal -1", { goalLevel: -1 }, LEVEL_MESSAGE],
  ["level 12.5", { level: 12.5 }, LEVEL_MESSAGE],
  ["power 999,999,999", { power: 999_999_999 }, "valid"],
  ["power 12.5", { power: 12.5 }, "Combat Power must be a nonnegative whole number."],
  ["power -1", { power: -1 }, "Use a positive number or K, M, B suffix."],
])("%s: %s", (_label, overrides, expected) => {
  expect(validationError(make(overrides), [])).toBe(expected);
});

test("the character itself in the roster is skipped by its id; another with the same name key is refused", () => {
  const stored = make({ id: "a", name: "Aurelle" });
  const other = make({ id: "b", name: "Brannock", className: "Hero" });
  expect(validationError({ ...stored, name: "AURELLE" }, [stored, other])).toBe("valid");
  for (const name of ["brannock", "  Brannock\t", "BRANNOCK"]) {
    expect(validationError({ ...stored, name }, [stored, other])).toBe("A character with that name already exists.");
  }
  expect(validationError(make({ name: "aurelle " }), [stored, other])).toBe(
    "A character with that name already exists.",
  );
});

test("a missing level field fails like an invalid one", () => {
  const character = make();
  delete (character as Partial<Character>).goalLevel;
  expect(validationError(character, [])).toBe(LEVEL_MESSAGE);
});
