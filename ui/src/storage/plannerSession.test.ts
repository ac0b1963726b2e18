import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { addCharacter, loadedSession, settle } from "./sessionTestHarness";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("undo and redo", () => {
  it("restores the content, keeps the settings, and drops tabs of characters that are gone", async () => {
    const { session } = await loadedSession();
    const keep = addCharacter(session, "Keep");
    const gone = addCharacter(session, "Gone");
    session.patchSettings({ equipmentTabs: [keep.id, gone.id], equipmentActive: gone.id, theme: "navy" });
    session.undoChange();
    expect(session.currentData.characters.map((c) => c.name)).toEqual(["Keep"]);
    expect(session.currentData.settings.theme).toBe("navy");
    expect(session.currentData.settings.equipmentTabs).toEqual([keep.id]);
    expect(session.currentData.settings.equipmentActive).toBe(keep.id);
    session.undoChange();
    expect(session.currentData.settings.equipmentTabs).toEqual([]);
    expect(session.currentData.settings.equipmentActive).toBe("");
    session.undoChange(); // nothing left
    expect(session.currentData.characters).toEqual([]);
  });

  it("deletes again on redo and closes the tab opened in between", async () => {
    const { session } = await loadedSession();
    const hero = addCharacter(session, "Hero");
    session.mutate((draft) => {
      draft.characters = [];
    });
    session.undoChange();
    session.patchSettings({ equipmentTabs: [hero.id], equipmentActive: hero.id, tab: "Equipment" });
    session.redoChange();
    expect(session.currentData.characters).toEqual([]);
    expect(session.currentData.settings.equipmentTabs).toEqual([]);
    expect(session.currentData.settings.equipmentActive).toBe("");
    expect(session.currentData.settings.tab).toBe("Equipment");
  });

  it("empties the redo list on a change but not on a settings change, and saves each step with a snapshot", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    session.undoChange();
    session.patchSettings({ search: "q" });
    expect(session.getView().canRedo).toBe(true);
    addCharacter(session, "B");
    expect(session.getView().canRedo).toBe(false);
    await settle();
    // Each save starts once the one before it has ended.
    for (let index = 0; index < saves.length; index++) {
      saves[index].resolve();
      await settle();
    }
    expect(saves.map((save) => save.data.characters.map((c) => c.name))).toEqual([["A"], [], ["B"]]);
    expect(saves.every((save) => save.snapshot)).toBe(true);
  });

  it("saves each undo and redo with a snapshot of the restored data", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    const steps: [() => void, string[]][] = [
      [session.undoChange, ["A"]],
      [session.undoChange, []],
      [session.redoChange, ["A"]],
    ];
    await settle();
    saves[0].resolve();
    await settle();
    saves[1].resolve();
    await settle();
    for (const [step, names] of steps) {
      step();
      await settle();
      const save = saves.at(-1)!;
      expect(save.data.characters.map((c) => c.name)).toEqual(names);
      expect(save.snapshot).toBe(true);
      save.resolve();
      await settle();
    }
    expect(saves).toHaveLength(5);
    expect(session.saveChain.status).toBe("Saved");
  });

  it("copies only what an edit changes and leaves the data before it as it was", async () => {
    const { session } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    const before = session.currentData;
    const [a, b] = before.characters;
    session.mutate((draft) => {
      draft.characters[0].level = 250;
    });
    const after = session.currentData;
    expect(after.characters[1]).toBe(b);
    expect(after.characters[0]).not.toBe(a);
    expect([a.level, after.characters[0].level]).toEqual([200, 250]);
    expect(before.characters).toEqual([a, b]);
    session.undoChange();
    expect(session.currentData.characters.map((c) => c.level)).toEqual([200, 200]);
    session.redoChange();
    expect(session.currentData.characters.map((c) => c.level)).toEqual([250, 200]);
  });

  it("does not let a stored step change with the live data", async () => {
    const { session } = await loadedSession();
    addCharacter(session, "A");
    session.currentData.characters[0].name = "Changed in place";
    addCharacter(session, "B");
    session.undoChange();
    expect(session.currentData.characters.map((c) => c.name)).toEqual(["A"]);
  });
});

describe("rememberScroll", () => {
  it("changes the live data without a redraw and saves quietly 800 ms after the last offset", async () => {
    const { session, saves } = await loadedSession();
    const redraws = vi.fn();
    session.subscribe(redraws);
    session.rememberScroll("Full Roster", 40);
    await vi.advanceTimersByTimeAsync(500);
    session.rememberScroll("Full Roster", 80.5);
    expect(redraws).not.toHaveBeenCalled();
    expect(session.currentData.settings.scroll["Full Roster"]).toBe(80.5);
    await vi.advanceTimersByTimeAsync(799);
    expect(session.saveChain.savesInFlight).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    await settle();
    expect(saves).toHaveLength(1);
    expect(saves[0].snapshot).toBe(false);
    expect(saves[0].data.settings.scroll).toEqual({ "Full Roster": 80.5 });
    // An undo keeps the remembered offset.
    addCharacter(session, "A");
    session.undoChange();
    expect(session.currentData.settings.scroll["Full Roster"]).toBe(80.5);
  });
});
