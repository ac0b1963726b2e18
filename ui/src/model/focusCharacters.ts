// The Current Focus characters as the compact view lists them.
import { sortCharacters } from "./characterOrder";
import type { Character, PlannerData } from "./plannerTypes";

export function focusCharacters(data: PlannerData): Character[] {
  const byId = new Map(data.characters.map((character) => [character.id, character]));
  const chosen = data.focus.flatMap((id) => {
    const character = byId.get(id);
    return character ? [character] : [];
  });
  return data.settings.focusManual ? chosen : sortCharacters(chosen, "level");
}
