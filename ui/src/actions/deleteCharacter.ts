// Deletes a character after asking, with every reference to it; one undoable step.
import { pruneCharacterReferences } from "../model/characterReferences";
import type { PlannerData } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";

export function removeCharacter(draft: PlannerData, id: string): void {
  draft.characters = draft.characters.filter((character) => character.id !== id);
  pruneCharacterReferences(draft, new Set([id]));
}

export async function deleteCharacter(ops: ActionOps, id: string): Promise<void> {
  const character = ops.currentData().characters.find((candidate) => candidate.id === id);
  if (!character) return;
  const confirmed = await ops.confirm(`Delete ${character.name} and its equipment records? You can undo this.`);
  // The question may have stood open while the character went another way (an undo, say).
  const stillThere = ops.currentData().characters.some((candidate) => candidate.id === id);
  if (confirmed && stillThere) ops.mutate((draft) => removeCharacter(draft, id));
}
