import {
  EQUIPMENT_SLOTS,
  ITEM_NAME_REQUIRED,
  closeEquipmentTab,
  finishedItem,
  openEquipmentCharacters,
  slotGridColumn,
  withSlotItem,
} from "./equipmentSlots";
import { defaultPlannerData } from "./plannerDefaults";
import type { Settings } from "./plannerTypes";
import { character } from "./testRoster";

const item = (name: string) => ({ name, image: "", notes: "" });

test("25 slots in distinct cells, none in the portrait's grid columns", () => {
  expect(EQUIPMENT_SLOTS).toHaveLength(25);
  const cells = new Set(EQUIPMENT_SLOTS.map((slot) => `${slotGridColumn(slot.column)}/${slot.row}`));
  expect(cells.size).toBe(25);
  for (const slot of EQUIPMENT_SLOTS) expect([3, 4]).not.toContain(slotGridColumn(slot.column));
  expect(EQUIPMENT_SLOTS.map((slot) => slot.name).slice(0, 10)).toEqual([
    "Ring 1",
    "Ring 2",
    "Ring 3",
    "Ring 4",
    "Pocket",
    "Pendant 1",
    "Pendant 2",
    "Weapon",
    "Belt",
    "Hat",
  ]);
  expect(EQUIPMENT_SLOTS.find((slot) => slot.name === "Heart")).toEqual({ name: "Heart", column: 5, row: 6 });
});

test("saving keeps a slot's place in the map; a new slot goes last; clearing removes the key", () => {
  let hero = character("Hero", "Hero", 200, { equipment: { Hat: item("Cap"), "Ring 1": item("Band") } });
  hero = withSlotItem(hero, "Weapon", item("Sword"));
  hero = withSlotItem(hero, "Belt", item("Sash"));
  hero = withSlotItem(hero, "Weapon", item("Axe"));
  expect(Object.keys(hero.equipment)).toEqual(["Hat", "Ring 1", "Weapon", "Belt"]);
  expect(hero.equipment.Weapon.name).toBe("Axe");
  const cleared = withSlotItem(hero, "Hat", null);
  expect(Object.keys(cleared.equipment)).toEqual(["Ring 1", "Weapon", "Belt"]);
  // The character handed in is not touched.
  expect(Object.keys(hero.equipment)).toHaveLength(4);
});

test.each([
  ["  Sword  ", "Sword"],
  ["Sword", "Sword"],
  ["   ", ITEM_NAME_REQUIRED],
  ["", ITEM_NAME_REQUIRED],
])("finishedItem(%j)", (name, expected) => {
  let result: string;
  try {
    result = finishedItem({ name, image: "x", notes: " a\nb " }).name;
  } catch (failure) {
    result = (failure as Error).message;
  }
  expect(result).toBe(expected);
});

test.each<[string, string[], string, string, string[], string]>([
  ["the active one of three", ["a", "b", "c"], "b", "b", ["a", "c"], "a"],
  ["the first, active", ["a", "b", "c"], "a", "a", ["b", "c"], "b"],
  ["an inactive one", ["a", "b", "c"], "c", "a", ["b", "c"], "c"],
  ["the last tab", ["a"], "a", "a", [], ""],
])("closing %s", (_, tabs, active, closed, expectedTabs, expectedActive) => {
  const settings = { ...defaultPlannerData().settings, equipmentTabs: tabs, equipmentActive: active } as Settings;
  expect(closeEquipmentTab(settings, closed)).toEqual({ equipmentTabs: expectedTabs, equipmentActive: expectedActive });
});

test("tabs of characters that are gone are not drawn", () => {
  const data = defaultPlannerData();
  data.characters = [character("A", "Hero", 1), character("B", "Hero", 1)];
  data.settings.equipmentTabs = ["B", "gone", "A"];
  expect(openEquipmentCharacters(data).map((c) => c.id)).toEqual(["B", "A"]);
});
