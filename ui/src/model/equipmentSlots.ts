// The 25 equipment slots around the portrait, and the rules of the slot map and the open tabs.
import { charactersByIds } from "./charactersByIds";
import type { Character, EquipmentItem, PlannerData, Settings } from "./plannerTypes";

export interface EquipmentSlot {
  name: string;
  /** Board column 1..5 and row 1..6. */
  column: number;
  row: number;
}

function slot(name: string, column: number, row: number): EquipmentSlot {
  return { name, column, row };
}

/** In board order. */
export const EQUIPMENT_SLOTS: readonly EquipmentSlot[] = [
  slot("Ring 1", 1, 1),
  slot("Ring 2", 1, 2),
  slot("Ring 3", 1, 3),
  slot("Ring 4", 1, 4),
  slot("Pocket", 1, 5),
  slot("Pendant 1", 2, 2),
  slot("Pendant 2", 2, 3),
  slot("Weapon", 2, 4),
  slot("Belt", 2, 5),
  slot("Hat", 3, 1),
  slot("Face", 3, 2),
  slot("Eye", 3, 3),
  slot("Top", 3, 4),
  slot("Bottom", 3, 5),
  slot("Shoes", 3, 6),
  slot("Earrings", 4, 3),
  slot("Shoulder", 4, 4),
  slot("Gloves", 4, 5),
  slot("Android", 4, 6),
  slot("Emblem", 5, 1),
  slot("Badge", 5, 2),
  slot("Medal", 5, 3),
  slot("Secondary", 5, 4),
  slot("Cape", 5, 5),
  slot("Heart", 5, 6),
];

/** Grid columns 3 and 4 stay free for the portrait. */
export function slotGridColumn(column: number): number {
  return column <= 2 ? column : column + 2;
}

export const ITEM_NAME_REQUIRED = "Enter an item name, or clear the slot.";

/** The item as saved: its name trimmed; throws when nothing is left of the name. */
export function finishedItem(item: EquipmentItem): EquipmentItem {
  const name = item.name.trim();
  if (name === "") throw new Error(ITEM_NAME_REQUIRED);
  return { ...item, name };
}

/** The item in a slot, or none; only the character's own entries count. */
export function slotItem(character: Character, slotName: string): EquipmentItem | undefined {
  return Object.hasOwn(character.equipment, slotName) ? character.equipment[slotName] : undefined;
}

/**
 * The character with the slot set to the item, or cleared for null. A slot saved before keeps its
 * place in the map's order; a new one goes last.
 */
export function withSlotItem(character: Character, slotName: string, item: EquipmentItem | null): Character {
  const equipment = { ...character.equipment };
  if (item === null) delete equipment[slotName];
  else equipment[slotName] = { ...item };
  return { ...character, equipment };
}

/** The open tabs whose character still exists, in tab order. */
export function openEquipmentCharacters(data: PlannerData): Character[] {
  return charactersByIds(data.characters, data.settings.equipmentTabs);
}

/** Closing a tab: the active one moves to the first remaining tab, or to none. */
export function closeEquipmentTab(settings: Settings, id: string): Pick<Settings, "equipmentTabs" | "equipmentActive"> {
  const equipmentTabs = settings.equipmentTabs.filter((tabId) => tabId !== id);
  const equipmentActive = settings.equipmentActive === id ? (equipmentTabs[0] ?? "") : settings.equipmentActive;
  return { equipmentTabs, equipmentActive };
}
