import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import { expectConsoleError } from "../testConsole";
import { addCharacter, loadedSession, settle } from "./sessionTestHarness";
import { flushThenClose, withTimeout } from "./closeSequence";

describe("close sequence", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("runs a pending quiet save without a snapshot, then saves the placement and destroys the window", async () => {
    const { session, saves, ops } = await loadedSession();
    session.patchSettings({ search: "s" });
    const closing = session.closeSequence.requestClose();
    expect(session.closeSequence.closing).toBe(true);
    await settle();
    expect(saves[0].snapshot).toBe(false);
    saves[0].resolve();
    await closing;
    expect(ops.saveWindowState).toHaveBeenCalledWith(63);
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
    expect(session.closeSequence.closing).toBe(false);
  });

  it("stays open with the error when the saves fail, and retry saves again with a snapshot", async () => {
    const { session, saves, ops } = await loadedSession();
    addCharacter(session, "A");
    await settle();
    saves[0].reject(new Error("Disk"));
    await session.closeSequence.requestClose();
    expect(session.closeSequence.closingError).toBe("Error: Your latest changes could not be saved.");
    expect(ops.destroyWindow).not.toHaveBeenCalled();
    const retry = session.closeSequence.requestClose(true);
    await settle();
    expect(saves[1].snapshot).toBe(true);
    saves[1].resolve();
    await retry;
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
  });

  it("shows no error of the failed attempt while Retry runs", async () => {
    const { session, saves } = await loadedSession();
    addCharacter(session, "A");
    await settle();
    saves[0].reject(new Error("Disk"));
    await session.closeSequence.requestClose();
    expect(session.getView().closingError).not.toBe("");
    const retry = session.closeSequence.requestClose(true);
    expect(session.getView()).toMatchObject({ closing: true, closingError: "" });
    await settle();
    saves[1].resolve();
    await retry;
  });

  it("stops waiting after 8 s while the save goes on", async () => {
    const { session, saves, ops } = await loadedSession();
    addCharacter(session, "A");
    const closing = session.closeSequence.requestClose();
    await vi.advanceTimersByTimeAsync(8000);
    await closing;
    expect(session.closeSequence.closingError).toBe("Error: Saving is taking too long.");
    expect(ops.destroyWindow).not.toHaveBeenCalled();
    saves[0].resolve();
    await settle();
    expect(session.saveChain.status).toBe("Saved");
  });

  it("destroys the window even when the placement save hangs or fails, and logs it", async () => {
    const { session, ops } = await loadedSession();
    expectConsoleError(/^Window state: .*Saving is taking too long\.$/);
    ops.saveWindowState.mockImplementation(() => new Promise(() => {}));
    const closing = session.closeSequence.closeWithoutSaving();
    await vi.advanceTimersByTimeAsync(1500);
    await closing;
    expect(ops.destroyWindow).toHaveBeenCalledOnce();
  });

  it("shows a failed destroy as the closing error", async () => {
    const { session, ops } = await loadedSession();
    ops.destroyWindow.mockRejectedValue(new HostError("window gone"));
    await session.closeSequence.closeWithoutSaving();
    expect(session.closeSequence.closingError).toBe("window gone");
  });

  it("asks before leaving the browser preview only while saves are pending or failed", async () => {
    const { session, saves } = await loadedSession();
    expect(session.saveChain.beforeUnload()).toBe(false);
    session.patchSettings({ search: "s" });
    expect(session.saveChain.beforeUnload()).toBe(true);
    await settle();
    saves[0].resolve();
    await settle();
    expect(session.saveChain.beforeUnload()).toBe(false);
    // A failed save with nothing in flight still asks.
    addCharacter(session, "A");
    await settle();
    saves[1].reject(new HostError("Disk full"));
    await settle();
    expect(session.saveChain.savesInFlight).toBe(0);
    expect(session.saveChain.beforeUnload()).toBe(true);
  });
});

describe("withTimeout and flushThenClose", () => {
  afterEach(() => vi.useRealTimers());

  it("fails after the limit and clears its timer when the operation ends first", async () => {
    vi.useFakeTimers();
    const slow = withTimeout(new Promise(() => {}), 8000);
    const outcome = slow.catch((failure: Error) => failure.message);
    await vi.advanceTimersByTimeAsync(7999);
    expect(vi.getTimerCount()).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(await outcome).toBe("Saving is taking too long.");
    await expect(withTimeout(Promise.resolve(5))).resolves.toBe(5);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("closes only after the flush succeeded", async () => {
    const close = vi.fn(async () => {});
    await expect(flushThenClose(() => Promise.reject(new Error("no")), close)).rejects.toThrow("no");
    expect(close).not.toHaveBeenCalled();
    await flushThenClose(async () => {}, close);
    expect(close).toHaveBeenCalledOnce();
  });
});
