import { harness, roster } from "./actionTestHarness";

describe("deleteCharacter", () => {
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
});
