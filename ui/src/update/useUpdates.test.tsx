import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { UpdateClient } from "./updateClient";
import type { UpdateState } from "./updateState";
import { WINDOW_STATE_LIMIT_MS } from "../host/window";
import { AUTOMATIC_CHECK_DELAY_MS, useUpdates, type UpdatesOptions } from "./useUpdates";

const AVAILABLE: UpdateState = { phase: "available", version: "1.3.0", notes: "" };

function fakeClient(results: UpdateState[] = [AVAILABLE]) {
  const client = {
    pendingUpdate: null,
    checkForUpdate: vi.fn(async () => results.shift() ?? { phase: "current" as const }),
    installUpdate: vi.fn(async (prepare: () => Promise<void>, _onProgress: (percent: number | null) => void) => {
      await prepare();
    }),
  } satisfies UpdateClient;
  return client;
}

function setUp(initial: Partial<UpdatesOptions> = {}) {
  const client = initial.client ?? fakeClient();
  const options: UpdatesOptions = {
    client,
    desktop: true,
    loaded: true,
    folder: "/data",
    checkAtStart: true,
    flushSaves: vi.fn(async () => {}),
    saveWindowState: vi.fn(async () => {}),
    ...initial,
  };
  const hook = renderHook((props: UpdatesOptions) => useUpdates(props), { initialProps: options });
  const rerender = (change: Partial<UpdatesOptions>) => hook.rerender({ ...options, ...change });
  return { client: client as ReturnType<typeof fakeClient>, options, result: hook.result, rerender };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("the automatic check", () => {
  it("runs once, 4 s after the first load with a folder, and shows a found release", async () => {
    const { client, result, rerender } = setUp({ loaded: false, folder: "" });
    await advance(10_000);
    rerender({ loaded: true, folder: "" });
    await advance(10_000);
    expect(client.checkForUpdate).not.toHaveBeenCalled();
    rerender({ loaded: true, folder: "/data" });
    await advance(AUTOMATIC_CHECK_DELAY_MS - 1);
    expect(client.checkForUpdate).not.toHaveBeenCalled();
    await advance(1);
    expect(client.checkForUpdate).toHaveBeenCalledTimes(1);
    expect(result.current.update).toEqual(AVAILABLE);
    await advance(60_000);
    expect(client.checkForUpdate).toHaveBeenCalledTimes(1);
  });

  it.each<UpdateState>([{ phase: "current" }, { phase: "error", message: "Could not reach the update site." }])(
    "drops a $phase result and stays idle",
    async (answer) => {
      const { result } = setUp({ client: fakeClient([answer]) });
      await advance(AUTOMATIC_CHECK_DELAY_MS);
      expect(result.current.update).toEqual({ phase: "idle" });
    },
  );

  it.each<[string, Partial<UpdatesOptions>]>([
    ["the setting is off at start", { checkAtStart: false }],
    ["the page runs in the browser preview", { desktop: false }],
  ])("checks nothing when %s", async (_case, options) => {
    const { client } = setUp(options);
    await advance(60_000);
    expect(client.checkForUpdate).not.toHaveBeenCalled();
  });

  it("is not started by turning the setting on later in the run", async () => {
    const { client, rerender } = setUp({ checkAtStart: false });
    await advance(1_000);
    rerender({ checkAtStart: true });
    await advance(60_000);
    expect(client.checkForUpdate).not.toHaveBeenCalled();
  });

  it("is cancelled for the run when the folder changes before it fires", async () => {
    const { client, rerender } = setUp();
    await advance(AUTOMATIC_CHECK_DELAY_MS - 100);
    rerender({ folder: "/other" });
    await advance(60_000);
    expect(client.checkForUpdate).not.toHaveBeenCalled();
  });

  it("is not cancelled by a change of the setting alone", async () => {
    const { client, rerender } = setUp();
    await advance(1_000);
    rerender({ checkAtStart: false });
    await advance(AUTOMATIC_CHECK_DELAY_MS);
    expect(client.checkForUpdate).toHaveBeenCalledTimes(1);
  });
});

describe("checkUpdatesNow", () => {
  it("shows checking, then whatever the check found, and brings the banner back", async () => {
    let finish: (state: UpdateState) => void = () => {};
    const client = fakeClient();
    client.checkForUpdate.mockImplementationOnce(() => new Promise((done) => (finish = done)));
    const { result } = setUp({ client, checkAtStart: false });
    act(() => result.current.dismissBanner());
    let running: Promise<void> = Promise.resolve();
    act(() => {
      running = result.current.checkUpdatesNow();
    });
    expect(result.current.update).toEqual({ phase: "checking" });
    expect(result.current.bannerDismissed).toBe(false);
    await act(async () => {
      finish({ phase: "error", message: "Update check failed: x" });
      await running;
    });
    expect(result.current.update).toEqual({ phase: "error", message: "Update check failed: x" });
  });
});

describe("installAvailableUpdate", () => {
  async function offered(options: Partial<UpdatesOptions> = {}) {
    const setup = setUp({ checkAtStart: false, ...options });
    await act(() => setup.result.current.checkUpdatesNow());
    return setup;
  }

  it("does nothing unless a release is on offer", async () => {
    const { client, result } = setUp({ checkAtStart: false });
    await act(() => result.current.installAvailableUpdate());
    expect(client.installUpdate).not.toHaveBeenCalled();
  });

  it("shows the download with its percentage as the events arrive", async () => {
    const { client, result } = await offered();
    let report: (percent: number | null) => void = () => {};
    let finish: () => void = () => {};
    client.installUpdate.mockImplementationOnce(async (_prepare, onProgress) => {
      report = onProgress;
      await new Promise<void>((done) => (finish = done));
    });
    act(() => void result.current.installAvailableUpdate());
    expect(result.current.update).toEqual({ phase: "downloading", version: "1.3.0", percent: null });
    act(() => report(40));
    expect(result.current.update).toEqual({ phase: "downloading", version: "1.3.0", percent: 40 });
    await act(async () => finish());
  });

  it("downloads nothing when the pending saves failed", async () => {
    const flushSaves = vi.fn(async () => Promise.reject(new Error("Your latest changes could not be saved.")));
    const { options, result } = await offered({ flushSaves });
    await act(() => result.current.installAvailableUpdate());
    expect(result.current.update).toEqual({
      phase: "error",
      message: "Update check failed: Your latest changes could not be saved.",
    });
    expect(options.saveWindowState).not.toHaveBeenCalled();
  });

  it("saves the whole placement first but waits at most 1.5 s for it", async () => {
    const saveWindowState = vi.fn(() => new Promise<void>(() => {}));
    const { client, result } = await offered({ saveWindowState });
    let prepared = false;
    client.installUpdate.mockImplementationOnce(async (prepare) => {
      await prepare();
      prepared = true;
    });
    act(() => void result.current.installAvailableUpdate());
    await advance(WINDOW_STATE_LIMIT_MS - 1);
    expect(prepared).toBe(false);
    await advance(1);
    expect(prepared).toBe(true);
    expect(saveWindowState).toHaveBeenCalledWith(63);
  });

  it("turns a failed installation into the error phase", async () => {
    const { client, result } = await offered();
    client.installUpdate.mockRejectedValueOnce(new Error("minisign signature mismatch"));
    await act(() => result.current.installAvailableUpdate());
    expect(result.current.update).toEqual({
      phase: "error",
      message: "The update could not be verified (signature check failed).",
    });
  });
});
