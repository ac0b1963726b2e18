// The shell's apply of an import: the new roster, with focus and equipment tabs of dropped characters removed.
import { pruneCharacterReferences } from "../model/characterReferences";
import type { Character, PlannerData } from "../model/plannerData";

export function setImportedRoster(draft: PlannerData, characters: Character[]): void {
  draft.characters = characters;
  pruneCharacterReferences(draft);
}
