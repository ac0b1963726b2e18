import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { defaultPlannerData, newCharacter } from "../model/plannerData";
import { PlannerSession } from "./plannerSession";
import { addCharacter, closeOps, fakeStorage, loadedSession, settle } from "./sessionTestHarness";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("loads and folders", () => {
  it.each([
    [{ folder: "", data: null }, "Choose a folder", 0],
    [{ folder: "/data", data: defaultPlannerData() }, "Saved", 0],
    // A remembered folder whose data file is gone: the defaults are written at once.
    [{ folder: "/data", data: null }, "Saving…", 1],
  ] as const)("applies %o", async (result, status, saveCount) => {
    const { session, saves } = await loadedSession(result);
    expect(session.folderActions.loaded).toBe(true);
    expect(session.saveChain.status).toBe(status);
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
    await session.folderActions.loadInitial();
    expect(session.saveChain.status).toBe("Load error");
    expect(session.getView().errorText).toBe("Error: Unsupported or malformed data file.");
    expect(session.folderActions.loaded).toBe(true);
    expect(session.folderActions.folder).toBe("");
    expect(storage.saveData).not.toHaveBeenCalled();
  });

  it("switches folders after the pending quiet save, with a new history and the banner cleared", async () => {
    const { session, saves, storage } = await loadedSession();
    addCharacter(session, "A");
    session.patchSettings({ search: "s" });
    session.showError("old");
    const switching = session.folderActions.chooseAnotherFolder();
    expect(session.folderActions.switchingFolder).toBe(true);
    await settle();
    expect(storage.chooseFolder).not.toHaveBeenCalled();
    saves[0].resolve();
    await settle();
    expect(saves[1].snapshot).toBe(false);
    saves[1].resolve();
    await switching;
    expect(session.folderActions.folder).toBe("/other");
    expect(session.getView().errorText).toBe("");
    expect(session.getView().canUndo).toBe(false);
    expect(session.folderActions.switchingFolder).toBe(false);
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
    await session.folderActions.chooseAnotherFolder();
    expect(session.getView().errorText).toBe(banner);
    expect(session.folderActions.folder).toBe(folder);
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
    const restored = session.folderActions.restoreBackup("1.json");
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
    expect(await session.folderActions.restoreBackup("1.json")).toBe(false);
    expect(session.getView().errorText).toBe("Error: Your latest changes could not be saved.");
    expect(storage.readBackup).not.toHaveBeenCalled();
  });
});
