import { newCharacter } from "../model/plannerData";
import { characterCandidate, type CharacterTexts } from "./characterForm";

// The dialog's Combat Power field only ever holds grouped digits, so the order of the
// number checks shows only here.
test.each<[string, Partial<CharacterTexts>, string]>([
  ["a bad Combat Power", { power: "12x" }, "Use a positive number or K, M, B suffix."],
  [
    "a bad level and a bad Combat Power",
    { level: "0", power: "12x" },
    "Level must be a whole number from 1 to 300, or blank.",
  ],
])("the first failing message: %s", (_label, texts, message) => {
  const working = newCharacter("Ayla", "Hero", null);
  expect(() => characterCandidate(working, { level: "", goalLevel: "", power: "", ...texts }, [])).toThrow(message);
});
