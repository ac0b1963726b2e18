import { character } from "../model/testRoster";
import { harness, roster } from "./actionTestHarness";

describe("upsertCharacter", () => {
  it("upserts by id, appending a new character at the end, as one undoable step each", () => {
    const h = harness(roster("A", "B"));
    h.actions.upsertCharacter({ ...h.data().characters[0], level: 250 });
    h.actions.upsertCharacter(character("C", "Zero", 130));
    expect(h.data().characters.map((c) => [c.name, c.level])).toEqual([
      ["A", 250],
      ["B", 200],
      ["C", 130],
    ]);
    expect(h.steps).toEqual([{ undoable: true }, { undoable: true }]);
  });
});
