// The shell's edits, bound to one session: each is one undoable change or one quiet settings change,
// made through the session's mutate so that every view edits the data the same way.
import type { Character } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";
import { deleteCharacter } from "./deleteCharacter";
import { importRoster } from "./importRoster";
import { openEquipment } from "./openEquipment";
import { reorderFocus } from "./reorderFocus";
import { setRankOverride } from "./setRankOverride";
import { toggleFocus } from "./toggleFocus";
import { upsertCharacter } from "./upsertCharacter";

export interface CharacterActions {
  upsertCharacter(character: Character): void;
  toggleFocus(id: string): void;
  openEquipment(id: string): void;
  deleteCharacter(id: string): Promise<void>;
  reorderFocus(movedId: string, targetId: string): void;
  importRoster(characters: Character[]): void;
  setRankOverride(value: number | null): void;
}

export function makeCharacterActions(ops: ActionOps): CharacterActions {
  return {
    upsertCharacter: (character) => upsertCharacter(ops, character),
    toggleFocus: (id) => toggleFocus(ops, id),
    openEquipment: (id) => openEquipment(ops, id),
    deleteCharacter: (id) => deleteCharacter(ops, id),
    reorderFocus: (movedId, targetId) => reorderFocus(ops, movedId, targetId),
    importRoster: (characters) => importRoster(ops, characters),
    setRankOverride: (value) => setRankOverride(ops, value),
  };
}
