// The Current Focus characters as the compact view lists them.
import { sortCharacters } from "./characterOrder";
import { charactersByIds } from "./charactersByIds";
import type { Character, PlannerData } from "./plannerTypes";

export function focusCharacters(data: PlannerData): Character[] {
  const chosen = charactersByIds(data.characters, data.focus);
  return data.settings.focusManual ? chosen : sortCharacters(chosen, "level");
}
