import { describe, expect, it } from "vitest";
import { UNDO_DEPTH, UndoHistory } from "./undoHistory";

describe("UndoHistory", () => {
  it("keeps at most 100 earlier values and drops the oldest", () => {
    const history = new UndoHistory(0);
    for (let value = 1; value <= 101; value++) history.set(value);
    expect(history.past).toHaveLength(UNDO_DEPTH);
    const seen: number[] = [];
    for (let i = 0; i < 100; i++) seen.push(history.undo());
    expect(seen.at(-1)).toBe(1);
    // The 101st undo has nothing left: the value stays.
    expect(history.undo()).toBe(1);
  });

  it("moves between past and future and empties the future on a new step", () => {
    const history = new UndoHistory("a");
    history.set("b");
    history.set("c");
    expect(history.undo()).toBe("b");
    expect(history.undo()).toBe("a");
    expect(history.redo()).toBe("b");
    history.set("d");
    expect(history.future).toEqual([]);
    expect(history.redo()).toBe("d");
    expect(history.undo()).toBe("b");
  });

  it("copies values on the way in and out", () => {
    const start = { n: 1 };
    const history = new UndoHistory(start);
    start.n = 99;
    const next = { n: 2 };
    history.set(next);
    next.n = 77;
    const undone = history.undo();
    undone.n = 55;
    expect(history.present).toEqual({ n: 1 });
    expect(history.redo()).toEqual({ n: 2 });
  });

  it("names each step with a token that undo and redo carry along", () => {
    const history = new UndoHistory("a");
    const start = history.presentStep;
    history.set("b");
    const b = history.presentStep;
    expect(b).not.toBe(start);
    history.replacePresent("b2");
    expect(history.presentStep).toBe(b);
    history.undo();
    expect(history.presentStep).toBe(start);
    history.redo();
    expect(history.presentStep).toBe(b);
    history.undo();
    history.set("c");
    // As many past steps as with "b" present, but another step.
    expect(history.past).toHaveLength(1);
    expect(history.presentStep).not.toBe(b);
    expect(new UndoHistory("a").presentStep).not.toBe(start);
  });

  it("keeps the tokens in step with the values at the depth limit", () => {
    const history = new UndoHistory(0);
    const tokens = [history.presentStep];
    for (let value = 1; value <= UNDO_DEPTH + 5; value += 1) {
      history.set(value);
      tokens.push(history.presentStep);
    }
    for (let back = 1; back <= UNDO_DEPTH; back += 1) {
      const value = history.undo();
      expect(history.presentStep).toBe(tokens[value]);
    }
  });
});
