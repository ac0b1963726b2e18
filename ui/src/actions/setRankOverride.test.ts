import { harness, roster } from "./actionTestHarness";

test("setting and clearing the rank override are one undoable step each", () => {
  const h = harness(roster("A"));
  h.actions.setRankOverride(5);
  expect(h.data().rankOverride).toBe(5);
  h.actions.setRankOverride(null);
  expect(h.data().rankOverride).toBeNull();
  expect(h.steps).toEqual([{ undoable: true }, { undoable: true }]);
});
