// The shell's apply of an import: the new roster, with focus and equipment tabs of dropped characters removed.
import type { PlannerData } from "../model/plannerData";
import type { Character } from "../model/plannerData";

export function setImportedRoster(draft: PlannerData, characters: Character[]): void {
  const ids = new Set(characters.map((character) => character.id));
  const { settings } = draft;
  draft.characters = characters;
  draft.focus = draft.focus.filter((id) => ids.has(id));
  settings.equipmentTabs = settings.equipmentTabs.filter((id) => ids.has(id));
  if (!settings.equipmentTabs.includes(settings.equipmentActive)) settings.equipmentActive = settings.equipmentTabs[0] ?? "";
}
