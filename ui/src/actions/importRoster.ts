// The shell's apply of an import: the new roster, with focus and equipment tabs of dropped characters
// removed; one undoable step.
import { pruneCharacterReferences } from "../model/characterReferences";
import type { Character, PlannerData } from "../model/plannerData";
import type { ActionOps } from "./actionOps";

export function setImportedRoster(draft: PlannerData, characters: Character[]): void {
  draft.characters = characters;
  pruneCharacterReferences(draft);
}

export function importRoster(ops: ActionOps, characters: Character[]): void {
  ops.mutate((draft) => setImportedRoster(draft, characters));
}
