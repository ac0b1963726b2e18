import { defaultPlannerData } from "../model/plannerData";
import { character } from "../model/testRoster";
import { harness, roster } from "./actionTestHarness";
import { setImportedRoster } from "./importRoster";

test("the shell's apply drops focus ids and equipment tabs of characters that are gone", () => {
  const draft = defaultPlannerData();
  draft.characters = [character("A", "Hero", 1), character("B", "Hero", 1), character("C", "Hero", 1)];
  draft.focus = ["A", "B", "C"];
  draft.settings.equipmentTabs = ["B", "C", "A"];
  draft.settings.equipmentActive = "B";
  setImportedRoster(draft, [draft.characters[0], draft.characters[2]]);
  expect(draft.focus).toEqual(["A", "C"]);
  expect(draft.settings.equipmentTabs).toEqual(["C", "A"]);
  expect(draft.settings.equipmentActive).toBe("C");
});

test("an import is one undoable step", () => {
  const h = harness(roster("A", "B"));
  h.actions.importRoster([character("C", "Hero", 1)]);
  expect(h.data().characters.map((c) => c.id)).toEqual(["C"]);
  expect(h.steps).toEqual([{ undoable: true }]);
});
