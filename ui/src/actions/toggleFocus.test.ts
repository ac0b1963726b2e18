import { harness, roster } from "./actionTestHarness";

describe("toggleFocus", () => {
  it("toggles focus membership, appending at the end", () => {
    const h = harness({ ...roster("A", "B"), focus: ["B"] });
    h.actions.toggleFocus("A");
    expect(h.data().focus).toEqual(["B", "A"]);
    h.actions.toggleFocus("B");
    expect(h.data().focus).toEqual(["A"]);
  });
});
