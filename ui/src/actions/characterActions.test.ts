import { defaultPlannerData, type PlannerData } from "../model/plannerData";
import { character } from "../model/testRoster";
import type { DataChange } from "../model/plannerTypes";
import { makeCharacterActions } from "./characterActions";

function harness(data: PlannerData, answer = true) {
  let current = data;
  const steps: { undoable: boolean }[] = [];
  const questions: string[] = [];
  const actions = makeCharacterActions({
    mutate: (change: DataChange, undoable = true) => {
      const copy = structuredClone(current);
      change(copy);
      current = copy;
      steps.push({ undoable });
    },
    currentData: () => current,
    confirm: async (message) => {
      questions.push(message);
      return answer;
    },
  });
  return { actions, steps, questions, data: () => current };
}

function roster(...names: string[]): PlannerData {
  const data = defaultPlannerData();
  data.characters = names.map((name) => character(name, "Hero", 200));
  return data;
}

describe("character actions", () => {
  it("upserts by id, appending a new character at the end, as one undoable step each", () => {
    const h = harness(roster("A", "B"));
    h.actions.upsertCharacter({ ...h.data().characters[0], level: 250 });
    h.actions.upsertCharacter(character("C", "Zero", 130));
    expect(h.data().characters.map((c) => [c.name, c.level])).toEqual([["A", 250], ["B", 200], ["C", 130]]);
    expect(h.steps).toEqual([{ undoable: true }, { undoable: true }]);
  });

  it("toggles focus membership, appending at the end", () => {
    const h = harness({ ...roster("A", "B"), focus: ["B"] });
    h.actions.toggleFocus("A");
    expect(h.data().focus).toEqual(["B", "A"]);
    h.actions.toggleFocus("B");
    expect(h.data().focus).toEqual(["A"]);
  });

  it("opens an equipment tab once, quietly", () => {
    const h = harness(roster("A", "B"));
    h.actions.openEquipment("A");
    h.actions.openEquipment("B");
    h.actions.openEquipment("A");
    h.actions.openEquipment("");
    const { tab, equipmentTabs, equipmentActive } = h.data().settings;
    expect([tab, equipmentTabs, equipmentActive]).toEqual(["Equipment", ["A", "B"], "A"]);
    expect(h.steps.every((step) => !step.undoable)).toBe(true);
    expect(h.steps).toHaveLength(3);
  });

  it.each([
    [["A", "B", "C"], "A", "B"],
    [["A", "B", "C"], "B", "A"],
    [["A"], "A", ""],
  ])("deleting an active equipment tab among %o moves to the first remaining one", async (tabs, deleted, active) => {
    const data = { ...roster("A", "B", "C"), focus: ["C", deleted] };
    data.settings.equipmentTabs = [...tabs];
    data.settings.equipmentActive = deleted;
    const h = harness(data);
    await h.actions.deleteCharacter(deleted);
    expect(h.questions).toEqual([`Delete ${deleted} and its equipment records? You can undo this.`]);
    expect(h.data().characters.map((c) => c.id)).not.toContain(deleted);
    expect(h.data().focus).toEqual(deleted === "C" ? [] : ["C"]);
    expect(h.data().settings.equipmentTabs).toEqual(tabs.filter((id) => id !== deleted));
    expect(h.data().settings.equipmentActive).toBe(active);
  });

  it("changes nothing when the deletion is cancelled or the id is unknown", async () => {
    const cancelled = harness(roster("A"), false);
    await cancelled.actions.deleteCharacter("A");
    await cancelled.actions.deleteCharacter("nobody");
    expect(cancelled.steps).toEqual([]);
    expect(cancelled.questions).toHaveLength(1);
  });

  it.each([
    ["third onto first", "C", "A", ["C", "A", "B", "D"]],
    ["first onto third", "A", "C", ["B", "C", "A", "D"]],
    ["onto the next", "B", "C", ["A", "C", "B", "D"]],
    ["unknown target", "A", "X", ["A", "B", "C", "D"]],
  ])("reorders focus: %s", (_, moved, target, expected) => {
    const h = harness({ ...roster("A", "B", "C", "D"), focus: ["A", "B", "C", "D"] });
    h.actions.reorderFocus(moved, target);
    expect(h.data().focus).toEqual(expected);
  });
});
