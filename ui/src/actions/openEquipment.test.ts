import { harness, roster } from "./actionTestHarness";

describe("openEquipment", () => {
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
});
