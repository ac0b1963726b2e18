import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import { expectConsoleError } from "../testConsole";
import { defaultPlannerData, newCharacter, type PlannerData } from "../model/plannerData";
import { PAINT_WAIT_LIMIT_MS } from "./afterNextPaint";
import { PlannerSession } from "./plannerSession";
import type { LoadResult, StorageBridge } from "./storageBridge";

interface PendingSave {
  data: PlannerData;
  snapshot: boolean;
  resolve(): void;
  reject(failure: unknown): void;
}

/** A storage bridge whose saves end only when the test says so. */
function fakeStorage(initial: LoadResult = { folder: "/data", data: defaultPlannerData() }) {
  const saves: PendingSave[] = [];
  const storage: StorageBridge = {
    loadInitialData: vi.fn(async () => initial),
    chooseFolder: vi.fn(async (): Promise<LoadResult | null> => ({ folder: "/other", data: defaultPlannerData() })),
    saveData: vi.fn(
      (data: PlannerData, snapshot = true) =>
        new Promise<void>((resolve, reject) => saves.push({ data: structuredClone(data), snapshot, resolve, reject })),
    ),
    listBackups: vi.fn(async () => ["2.json", "1.json"]),
    readBackup: vi.fn(async () => defaultPlannerData()),
  };
  return { storage, saves };
}

const closeOps = () => ({ saveWindowState: vi.fn(async () => {}), destroyWindow: vi.fn(async () => {}) });

async function loadedSession(initial?: LoadResult) {
  const fake = fakeStorage(initial);
  const ops = closeOps();
  const session = new PlannerSession(fake.storage, ops);
  await session.loadInitial();
  return { session, ops, ...fake };
}

/** Lets the queued saves pass their wait for the next paint. */
const settle = () => vi.advanceTimersByTimeAsync(PAINT_WAIT_LIMIT_MS);

function addCharacter(session: PlannerSession, name: string) {
  const character = newCharacter(name, "Hero", 200);
  session.mutate((draft) => {
    draft.characters.push(character);
  });
  return character;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("save chain", () => {
  it("runs two edits one after the other and shows Saved only after the newest", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    await settle();
    expect(saves).toHaveLength(1); // the second waits for the first
    expect(session.saveStatus).toBe("Saving…");
    saves[0].resolve();
    await settle();
    expect(session.saveStatus).toBe("Saving…");
    expect(saves).toHaveLength(2);
    expect(saves.map((save) => save.snapshot)).toEqual([true, true]);
    saves[1].resolve();
    await settle();
    expect(session.saveStatus).toBe("Saved");
    expect(session.savesInFlight).toBe(0);
  });

  it("saves three settings changes 500 ms apart once, quietly, 800 ms after the last", async () => {
    const { session, saves } = await loadedSession();
    for (const search of ["a", "ab", "abc"]) {
      session.patchSettings({ search });
      await vi.advanceTimersByTimeAsync(500);
    }
    expect(saves).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(299);
    expect(saves).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(session.savesInFlight).toBe(1);
    await settle();
    expect(saves).toHaveLength(1);
    expect(saves[0].snapshot).toBe(false);
    expect(saves[0].data.settings.search).toBe("abc");
    expect(session.saveStatus).toBe("Saved");
  });

  it("lets an edit 300 ms after a theme change carry it, with no quiet save after", async () => {
    const { session, saves } = await loadedSession();
    session.patchSettings({ theme: "navy" });
    await vi.advanceTimersByTimeAsync(300);
    addCharacter(session, "A");
    await vi.advanceTimersByTimeAsync(2000);
    expect(saves).toHaveLength(1);
    expect(saves[0].snapshot).toBe(true);
    expect(saves[0].data.settings.theme).toBe("navy");
  });

  it("reports a failure, keeps saving, and recovers on the next success with the banner kept", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    await settle();
    saves[0].reject(new HostError("Choose a data folder first"));
    await settle();
    expect(session.saveStatus).toBe("Save error");
    expect(session.errorText).toBe("Choose a data folder first");
    expect(session.saveFailed).toBe(true);
    addCharacter(session, "B");
    await settle();
    saves[1].resolve();
    await settle();
    expect(session.saveStatus).toBe("Saved");
    expect(session.saveFailed).toBe(false);
    expect(session.errorText).toBe("Choose a data folder first");
    expect(saves[1].data.characters.map((c) => c.name)).toEqual(["A", "B"]);
  });

  it("keeps Save error when an older save fails after a newer one was queued", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    await settle();
    saves[0].reject(new Error("Disk"));
    await settle();
    expect(session.saveStatus).toBe("Save error");
    expect(session.errorText).toBe("Error: Disk");
    saves[1].resolve();
    await settle();
    expect(session.saveStatus).toBe("Saved");
  });

  it("flushSaves starts the pending quiet save, waits for saves queued meanwhile, and fails after a failure", async () => {
    const { session, saves } = await loadedSession();
    session.patchSettings({ search: "x" });
    let flushed = false;
    const flush = session.flushSaves().then(() => (flushed = true));
    await settle();
    expect(saves).toHaveLength(1);
    expect(saves[0].snapshot).toBe(false);
    addCharacter(session, "A");
    saves[0].resolve();
    await settle();
    expect(flushed).toBe(false);
    saves[1].reject(new Error("Disk"));
    await expect(flush).rejects.toThrow("Your latest changes could not be saved.");
  });
});

describe("saves and the next paint", () => {
  it("does the save's work after the frame that shows the change, not in the commit's task", async () => {
    const { session, saves, storage } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    expect(session.saveStatus).toBe("Saving…");
    await vi.advanceTimersByTimeAsync(0); // the commit's task, its microtasks and a timer queued with it
    expect(storage.saveData).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(17); // one frame and the task after it
    expect(saves.map((save) => save.data.characters.length)).toEqual([1]);
    saves[0].resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(saves).toHaveLength(1); // the next one waits for a frame of its own
    await vi.advanceTimersByTimeAsync(17);
    expect(saves.map((save) => save.data.characters.length)).toEqual([1, 2]);
  });

  it("writes at once, in order, when the preview page is left", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    session.patchSettings({ search: "s" });
    expect(session.beforeUnload()).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.snapshot)).toEqual([true]);
    saves[0].resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.snapshot)).toEqual([true, false]);
    saves[1].resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(session.saveStatus).toBe("Saved");
    // Once the chain is idle, saves wait for the paint again.
    addCharacter(session, "B");
    await vi.advanceTimersByTimeAsync(0);
    expect(saves).toHaveLength(2);
  });

  it("lets a save that already waits for the paint write at once when the page is left", async () => {
    const { session, saves, storage } = await loadedSession();
    addCharacter(session, "A");
    await vi.advanceTimersByTimeAsync(0);
    expect(storage.saveData).not.toHaveBeenCalled(); // waiting for the frame
    expect(session.beforeUnload()).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.data.characters.length)).toEqual([1]);
  });
});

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
    expect(session.saveStatus).toBe("Saved");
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
    expect(session.savesInFlight).toBe(0);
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

describe("loads and folders", () => {
  it.each([
    [{ folder: "", data: null }, "Choose a folder", 0],
    [{ folder: "/data", data: defaultPlannerData() }, "Saved", 0],
    // A remembered folder whose data file is gone: the defaults are written at once.
    [{ folder: "/data", data: null }, "Saving…", 1],
  ] as const)("applies %o", async (result, status, saveCount) => {
    const { session, saves } = await loadedSession(result);
    expect(session.loaded).toBe(true);
    expect(session.saveStatus).toBe(status);
    await settle();
    expect(saves).toHaveLength(saveCount);
    if (saveCount) expect(saves[0].snapshot).toBe(true);
  });

  it("shows a failed first load and keeps the defaults without a folder", async () => {
    const { storage } = fakeStorage();
    storage.loadInitialData = async () => {
      throw new Error("Unsupported or malformed data file.");
    };
    const session = new PlannerSession(storage, closeOps());
    await session.loadInitial();
    expect(session.saveStatus).toBe("Load error");
    expect(session.errorText).toBe("Error: Unsupported or malformed data file.");
    expect(session.loaded).toBe(true);
    expect(session.folder).toBe("");
    expect(storage.saveData).not.toHaveBeenCalled();
  });

  it("switches folders after the pending quiet save, with a new history and the banner cleared", async () => {
    const { session, saves, storage } = await loadedSession();
    addCharacter(session, "A");
    session.patchSettings({ search: "s" });
    session.showError("old");
    const switching = session.chooseAnotherFolder();
    expect(session.switchingFolder).toBe(true);
    await settle();
    expect(storage.chooseFolder).not.toHaveBeenCalled();
    saves[0].resolve();
    await settle();
    expect(saves[1].snapshot).toBe(false);
    saves[1].resolve();
    await switching;
    expect(session.folder).toBe("/other");
    expect(session.errorText).toBe("");
    expect(session.getView().canUndo).toBe(false);
    expect(session.switchingFolder).toBe(false);
  });

  it.each([
    ["refuses after a failed save", true, "Error: Save current data successfully before switching folders.", "/data"],
    ["changes nothing when cancelled", false, "", "/data"],
  ])("%s", async (_label, failSave, banner, folder) => {
    const { session, saves, storage } = await loadedSession();
    storage.chooseFolder = vi.fn(async () => null);
    if (failSave) {
      addCharacter(session, "A");
      await settle();
      saves[0].reject(new Error("Disk"));
      await settle();
      session.dismissError();
    }
    await session.chooseAnotherFolder();
    expect(session.errorText).toBe(banner);
    expect(session.folder).toBe(folder);
    expect(storage.chooseFolder).toHaveBeenCalledTimes(failSave ? 0 : 1);
  });

  it("restores a backup as one undoable step saved with a snapshot, settings included", async () => {
    const { session, saves, storage } = await loadedSession();
    const before = addCharacter(session, "Before");
    await settle();
    saves[0].resolve();
    const backup = defaultPlannerData();
    backup.characters.push(newCharacter("Restored", "Hero", 100));
    backup.settings.theme = "navy";
    storage.readBackup = vi.fn(async () => backup);
    const restored = session.restoreBackup("1.json");
    await settle();
    expect(await restored).toBe(true);
    expect(session.currentData.settings.theme).toBe("navy");
    expect(saves[1].snapshot).toBe(true);
    session.undoChange();
    expect(session.currentData.characters.map((c) => c.id)).toEqual([before.id]);
    expect(session.currentData.settings.theme).toBe("navy");
  });

  it("refuses a restore after a failed save and shows it", async () => {
    const { session, saves, storage } = await loadedSession();
    addCharacter(session, "A");
    await settle();
    saves[0].reject(new Error("Disk"));
    expect(await session.restoreBackup("1.json")).toBe(false);
    expect(session.errorText).toBe("Error: Your latest changes could not be saved.");
    expect(storage.readBackup).not.toHaveBeenCalled();
  });
});

describe("close sequence", () => {
  it("runs a pending quiet save without a snapshot, then saves the placement and destroys the window", async () => {
    const { session, saves, ops } = await loadedSession();
    session.patchSettings({ search: "s" });
    const closing = session.requestClose();
    expect(session.closing).toBe(true);
    await settle();
    expect(saves[0].snapshot).toBe(false);
    saves[0].resolve();
    await closing;
    expect(ops.saveWindowState).toHaveBeenCalledWith(63);
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
    expect(session.closing).toBe(false);
  });

  it("stays open with the error when the saves fail, and retry saves again with a snapshot", async () => {
    const { session, saves, ops } = await loadedSession();
    addCharacter(session, "A");
    await settle();
    saves[0].reject(new Error("Disk"));
    await session.requestClose();
    expect(session.closingError).toBe("Error: Your latest changes could not be saved.");
    expect(ops.destroyWindow).not.toHaveBeenCalled();
    const retry = session.requestClose(true);
    await settle();
    expect(saves[1].snapshot).toBe(true);
    saves[1].resolve();
    await retry;
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
  });

  it("stops waiting after 8 s while the save goes on", async () => {
    const { session, saves, ops } = await loadedSession();
    addCharacter(session, "A");
    const closing = session.requestClose();
    await vi.advanceTimersByTimeAsync(8000);
    await closing;
    expect(session.closingError).toBe("Error: Saving is taking too long.");
    expect(ops.destroyWindow).not.toHaveBeenCalled();
    saves[0].resolve();
    await settle();
    expect(session.saveStatus).toBe("Saved");
  });

  it("destroys the window even when the placement save hangs or fails, and logs it", async () => {
    const { session, ops } = await loadedSession();
    expectConsoleError(/^Window state: .*Saving is taking too long\.$/);
    ops.saveWindowState.mockImplementation(() => new Promise(() => {}));
    const closing = session.closeWithoutSaving();
    await vi.advanceTimersByTimeAsync(1500);
    await closing;
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
  });

  it("shows a failed destroy as the closing error", async () => {
    const { session, ops } = await loadedSession();
    ops.destroyWindow.mockRejectedValue(new HostError("window gone"));
    await session.closeWithoutSaving();
    expect(session.closingError).toBe("window gone");
  });

  it("asks before leaving the browser preview only while saves are pending or failed", async () => {
    const { session, saves } = await loadedSession();
    expect(session.beforeUnload()).toBe(false);
    session.patchSettings({ search: "s" });
    expect(session.beforeUnload()).toBe(true);
    await settle();
    saves[0].resolve();
    await settle();
    expect(session.beforeUnload()).toBe(false);
    // A failed save with nothing in flight still asks.
    addCharacter(session, "A");
    await settle();
    saves[1].reject(new HostError("Disk full"));
    await settle();
    expect(session.savesInFlight).toBe(0);
    expect(session.beforeUnload()).toBe(true);
  });
});
