import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import { addCharacter, loadedSession, settle } from "./sessionTestHarness";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("save chain", () => {
  it("runs two edits one after the other and shows Saved only after the newest", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    await settle();
    expect(saves).toHaveLength(1); // the second waits for the first
    expect(session.saveChain.status).toBe("Saving…");
    saves[0].resolve();
    await settle();
    expect(session.saveChain.status).toBe("Saving…");
    expect(saves).toHaveLength(2);
    expect(saves.map((save) => save.snapshot)).toEqual([true, true]);
    saves[1].resolve();
    await settle();
    expect(session.saveChain.status).toBe("Saved");
    expect(session.saveChain.savesInFlight).toBe(0);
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
    expect(session.saveChain.savesInFlight).toBe(1);
    await settle();
    expect(saves).toHaveLength(1);
    expect(saves[0].snapshot).toBe(false);
    expect(saves[0].data.settings.search).toBe("abc");
    expect(session.saveChain.status).toBe("Saved");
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
    expect(session.saveChain.status).toBe("Save error");
    expect(session.getView().errorText).toBe("Choose a data folder first");
    expect(session.saveChain.failed).toBe(true);
    addCharacter(session, "B");
    await settle();
    saves[1].resolve();
    await settle();
    expect(session.saveChain.status).toBe("Saved");
    expect(session.saveChain.failed).toBe(false);
    expect(session.getView().errorText).toBe("Choose a data folder first");
    expect(saves[1].data.characters.map((c) => c.name)).toEqual(["A", "B"]);
  });

  it("keeps Save error when an older save fails after a newer one was queued", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    addCharacter(session, "B");
    await settle();
    saves[0].reject(new Error("Disk"));
    await settle();
    expect(session.saveChain.status).toBe("Save error");
    expect(session.getView().errorText).toBe("Error: Disk");
    saves[1].resolve();
    await settle();
    expect(session.saveChain.status).toBe("Saved");
  });

  it("flushSaves starts the pending quiet save, waits for saves queued meanwhile, and fails after a failure", async () => {
    const { session, saves } = await loadedSession();
    session.patchSettings({ search: "x" });
    let flushed = false;
    const flush = session.saveChain.flushSaves().then(() => (flushed = true));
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
    expect(session.saveChain.status).toBe("Saving…");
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
    expect(session.saveChain.beforeUnload()).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.snapshot)).toEqual([true]);
    saves[0].resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.snapshot)).toEqual([true, false]);
    saves[1].resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(session.saveChain.status).toBe("Saved");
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
    expect(session.saveChain.beforeUnload()).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(saves.map((save) => save.data.characters.length)).toEqual([1]);
  });
});
