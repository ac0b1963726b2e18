// The character dialog's field texts and the candidate a save builds from them.
import { formatPowerInput } from "../model/powerFormat";
import { parseLevel, parsePower, validateCharacter, type Character } from "../model/plannerData";

export interface CharacterTexts {
  level: string;
  goalLevel: string;
  power: string;
}

export function characterTexts(character: Character): CharacterTexts {
  return {
    level: character.level === null ? "" : String(character.level),
    goalLevel: character.goalLevel === null ? "" : String(character.goalLevel),
    power: character.power === null ? "" : formatPowerInput(String(character.power)),
  };
}

/** The character a save would store; throws the first failing message (level, goal, power, then the rest). */
export function characterCandidate(working: Character, texts: CharacterTexts, roster: readonly Character[]): Character {
  const candidate: Character = { ...working, name: working.name.trim() };
  candidate.level = parseLevel(texts.level);
  candidate.goalLevel = parseLevel(texts.goalLevel);
  candidate.power = parsePower(texts.power);
  validateCharacter(candidate, roster);
  return candidate;
}
