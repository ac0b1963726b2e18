// The character dialog's field texts and the candidate a save builds from them.
import { numberFieldText, parseNumberField } from "../model/numberFields";
import { validateCharacter, type Character } from "../model/plannerData";

export interface CharacterTexts {
  level: string;
  goalLevel: string;
  power: string;
}

export function characterTexts(character: Character): CharacterTexts {
  return {
    level: numberFieldText("level", character.level),
    goalLevel: numberFieldText("goalLevel", character.goalLevel),
    power: numberFieldText("power", character.power),
  };
}

/** The character a save would store; throws the first failing message (level, goal, power, then the rest). */
export function characterCandidate(working: Character, texts: CharacterTexts, roster: readonly Character[]): Character {
  const candidate: Character = { ...working, name: working.name.trim() };
  candidate.level = parseNumberField("level", texts.level);
  candidate.goalLevel = parseNumberField("goalLevel", texts.goalLevel);
  candidate.power = parseNumberField("power", texts.power);
  validateCharacter(candidate, roster);
  return candidate;
}
