// Adds a character or replaces the one with its id, as one undoable step.
import type { Character, PlannerData } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";

/** Puts the character at `index` of the roster, or at its end when the index is -1 (a new character). */
export function putCharacterAt(draft: PlannerData, index: number, character: Character): void {
  if (index >= 0) draft.characters[index] = character;
  else draft.characters.push(character);
}

export function upsertCharacter(ops: ActionOps, character: Character): void {
  // Found in the live data, where the draft's list stands in the same order: a search of the
  // draft would make a draft of every character it passes.
  const index = ops.currentData().characters.findIndex((existing) => existing.id === character.id);
  ops.mutate((draft) => putCharacterAt(draft, index, structuredClone(character)));
}
