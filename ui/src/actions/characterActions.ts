// The shell's character actions: each is one undoable change or one quiet settings change,
// made through the shell's mutate so that every view edits the roster the same way.
import { pruneCharacterReferences } from "../model/characterReferences";
import type { Character, DataChange, PlannerData } from "../model/plannerTypes";

export interface CharacterActionOps {
  /** Applies the change to a copy of the live data and commits it; undoable unless told otherwise. */
  mutate(change: DataChange, undoable?: boolean): void;
  /** The live data, also before the view has redrawn. */
  currentData(): PlannerData;
  /** Asks the user a yes/no question. */
  confirm(message: string): Promise<boolean>;
}

export interface CharacterActions {
  upsertCharacter(character: Character): void;
  toggleFocus(id: string): void;
  openEquipment(id: string): void;
  deleteCharacter(id: string): Promise<void>;
  reorderFocus(movedId: string, targetId: string): void;
}

/** Puts the character at `index` of the roster, or at its end when the index is -1 (a new character). */
export function putCharacterAt(draft: PlannerData, index: number, character: Character): void {
  if (index >= 0) draft.characters[index] = character;
  else draft.characters.push(character);
}

export function toggleFocusId(draft: PlannerData, id: string): void {
  const index = draft.focus.indexOf(id);
  if (index >= 0) draft.focus.splice(index, 1);
  else draft.focus.push(id);
}

export function openEquipmentTab(draft: PlannerData, id: string): void {
  const { settings } = draft;
  settings.tab = "Equipment";
  if (!settings.equipmentTabs.includes(id)) settings.equipmentTabs.push(id);
  settings.equipmentActive = id;
}

export function removeCharacter(draft: PlannerData, id: string): void {
  draft.characters = draft.characters.filter((character) => character.id !== id);
  pruneCharacterReferences(draft, new Set([id]));
}

/** Moves an id to the place the target had, so a drop further down lands after the target. */
export function moveFocusId(draft: PlannerData, movedId: string, targetId: string): void {
  const from = draft.focus.indexOf(movedId);
  const to = draft.focus.indexOf(targetId);
  if (from < 0 || to < 0) return;
  draft.focus.splice(from, 1);
  draft.focus.splice(to, 0, movedId);
}

export function makeCharacterActions(ops: CharacterActionOps): CharacterActions {
  return {
    upsertCharacter: (character) => {
      // Found in the live data, where the draft's list stands in the same order: a search of the
      // draft would make a draft of every character it passes.
      const index = ops.currentData().characters.findIndex((existing) => existing.id === character.id);
      ops.mutate((draft) => putCharacterAt(draft, index, structuredClone(character)));
    },
    toggleFocus: (id) => ops.mutate((draft) => toggleFocusId(draft, id)),
    openEquipment: (id) => {
      if (id === "") return;
      ops.mutate((draft) => openEquipmentTab(draft, id), false);
    },
    deleteCharacter: async (id) => {
      const character = ops.currentData().characters.find((candidate) => candidate.id === id);
      if (!character) return;
      const confirmed = await ops.confirm(`Delete ${character.name} and its equipment records? You can undo this.`);
      // The question may have stood open while the character went another way (an undo, say).
      const stillThere = ops.currentData().characters.some((candidate) => candidate.id === id);
      if (confirmed && stillThere) ops.mutate((draft) => removeCharacter(draft, id));
    },
    reorderFocus: (movedId, targetId) => ops.mutate((draft) => moveFocusId(draft, movedId, targetId)),
  };
}
