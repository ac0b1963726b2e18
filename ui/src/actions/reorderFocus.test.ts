import { harness, roster } from "./actionTestHarness";

describe("reorderFocus", () => {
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
