import {
  COLUMN_DEFAULTS,
  PORTRAIT_CARD_DEFAULTS,
  PORTRAIT_PREVIEW_DEFAULTS,
  defaultPlannerData,
  newCharacter,
} from "./plannerDefaults";
import { loadPlannerData } from "./loadPlannerData";

test("a new planner holds the 25 settings in their order and is accepted by the load", () => {
  const data = defaultPlannerData();
  expect(Object.keys(data)).toStrictEqual(["schema", "version", "characters", "focus", "rankOverride", "settings"]);
  expect(Object.keys(data.settings)).toHaveLength(25);
  expect(Object.keys(data.settings).slice(0, 4)).toStrictEqual(["tab", "accent", "focusHighlights", "density"]);
  expect(Object.keys(data.settings).slice(-5)).toStrictEqual([
    "theme",
    "compact",
    "normalWindow",
    "classOwnership",
    "updateCheck",
  ]);
  expect(loadPlannerData(structuredClone(data))).toStrictEqual(data);
});

test("every call gives fresh nested objects, so an edit never reaches a constant or another planner", () => {
  const first = defaultPlannerData();
  first.settings.columns.early = 60;
  first.settings.portraitPreview.hover = true;
  first.settings.portraitCard.power = false;
  first.settings.focusHighlights.tint = true;
  first.settings.scroll["Full Roster"] = 10;
  first.settings.equipmentTabs.push("x");
  first.characters.push(newCharacter("A", "Hero"));
  const second = defaultPlannerData();
  expect(second.settings.columns).toStrictEqual(COLUMN_DEFAULTS);
  expect(second.settings.portraitPreview).toStrictEqual(PORTRAIT_PREVIEW_DEFAULTS);
  expect(second.settings.portraitCard).toStrictEqual(PORTRAIT_CARD_DEFAULTS);
  expect(second.settings.focusHighlights.tint).toBe(false);
  expect(second.settings.scroll).toStrictEqual({});
  expect(second.settings.equipmentTabs).toStrictEqual([]);
  expect(second.characters).toStrictEqual([]);
  expect(COLUMN_DEFAULTS.early).toBe(25);
});

test("newCharacter gives a random lower-case version-4 UUID and empty fields in their order", () => {
  const character = newCharacter("Aurelle", "Bishop", 200);
  expect(character.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  expect(newCharacter("Aurelle", "Bishop").id).not.toBe(character.id);
  expect(character).toStrictEqual({
    id: character.id,
    name: "Aurelle",
    className: "Bishop",
    level: 200,
    goalLevel: null,
    power: null,
    portrait: "",
    portraitSource: "",
    job5: false,
    job6: false,
    equipment: {},
  });
  expect(Object.keys(character)[0]).toBe("id");
  expect(newCharacter("B", "Hero").level).toBeNull();
});
