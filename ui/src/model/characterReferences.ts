// Keeps the roster's references whole after characters went away (a removal, an undo step, an import).
import type { PlannerData } from "./plannerTypes";

/**
 * Drops focus entries and equipment tabs whose character is no longer in the roster. The active
 * equipment tab falls back to the first remaining tab (or none) when it is no open tab any more;
 * given the ids that were just removed, only when it was one of them, so a removal leaves an
 * unrelated active id alone.
 */
export function pruneCharacterReferences(data: PlannerData, removed?: ReadonlySet<string>): void {
  const ids = new Set(data.characters.map((character) => character.id));
  const { settings } = data;
  data.focus = data.focus.filter((id) => ids.has(id));
  settings.equipmentTabs = settings.equipmentTabs.filter((id) => ids.has(id));
  const active = settings.equipmentActive;
  const resetActive = removed ? removed.has(active) : !settings.equipmentTabs.includes(active);
  if (resetActive) settings.equipmentActive = settings.equipmentTabs[0] ?? "";
}
