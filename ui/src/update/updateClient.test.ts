import { describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import type { DownloadEvent, ReleaseInfo } from "../host/updater";
import {
  CHECK_TIMEOUT_MS,
  DESKTOP_ONLY_TEXT,
  makeUpdateClient,
  NO_UPDATE_READY_TEXT,
  type UpdaterOperations,
} from "./updateClient";

const release: ReleaseInfo = { version: "1.3.0", notes: "Faster saves", date: null };

function setUp(overrides: Partial<UpdaterOperations> = {}) {
  const ops = {
    desktop: overrides.desktop ?? true,
    check: vi.fn<UpdaterOperations["check"]>(overrides.check ?? (async () => release)),
    downloadAndInstall: vi.fn<UpdaterOperations["downloadAndInstall"]>(
      overrides.downloadAndInstall ?? (async () => {}),
    ),
    relaunch: vi.fn<UpdaterOperations["relaunch"]>(overrides.relaunch ?? (async () => {})),
  };
  return { ops, client: makeUpdateClient(ops) };
}

describe("checkForUpdate", () => {
  it("checks nothing outside the desktop host", async () => {
    const { ops, client } = setUp({ desktop: false });
    expect(await client.checkForUpdate()).toEqual({ phase: "error", message: DESKTOP_ONLY_TEXT });
    expect(ops.check).not.toHaveBeenCalled();
  });

  it("offers the found release and keeps it when a later check fails", async () => {
    const { ops, client } = setUp();
    expect(await client.checkForUpdate()).toEqual({ phase: "available", version: "1.3.0", notes: "Faster saves" });
    expect(ops.check).toHaveBeenCalledWith(CHECK_TIMEOUT_MS);
    ops.check.mockRejectedValueOnce(new HostError("connection refused"));
    expect(await client.checkForUpdate()).toEqual({
      phase: "error",
      message: "Could not reach the update site. Check your internet connection.",
    });
    expect(client.pendingUpdate).toBe(release);
  });

  it("forgets the release when a later check finds none", async () => {
    const { ops, client } = setUp();
    await client.checkForUpdate();
    ops.check.mockResolvedValueOnce(null);
    expect(await client.checkForUpdate()).toEqual({ phase: "current" });
    expect(client.pendingUpdate).toBeNull();
  });
});

describe("installUpdate", () => {
  it("fails before preparing anything when no release was found", async () => {
    const { ops, client } = setUp({ check: vi.fn(async () => null) });
    await client.checkForUpdate();
    const prepare = vi.fn(async () => {});
    await expect(client.installUpdate(prepare, () => {})).rejects.toThrow(NO_UPDATE_READY_TEXT);
    expect(prepare).not.toHaveBeenCalled();
    expect(ops.downloadAndInstall).not.toHaveBeenCalled();
  });

  it("prepares, reports the percentage of each chunk, then relaunches", async () => {
    const order: string[] = [];
    const { client } = setUp({
      downloadAndInstall: vi.fn(async (onEvent: (event: DownloadEvent) => void) => {
        order.push("download");
        onEvent({ event: "Started", contentLength: 1024 });
        onEvent({ event: "Progress", chunkLength: 512 });
        onEvent({ event: "Progress", chunkLength: 256 });
        onEvent({ event: "Progress", chunkLength: 1000 });
        onEvent({ event: "Finished" });
      }),
      relaunch: vi.fn(async () => void order.push("relaunch")),
    });
    await client.checkForUpdate();
    const progress: (number | null)[] = [];
    await client.installUpdate(
      async () => void order.push("prepare"),
      (percent) => progress.push(percent),
    );
    expect(order).toEqual(["prepare", "download", "relaunch"]);
    expect(progress).toEqual([50, 75, 100]);
  });

  it("reports no percentage when the size was not announced", async () => {
    const { client } = setUp({
      downloadAndInstall: async (onEvent) => {
        onEvent({ event: "Started", contentLength: null });
        onEvent({ event: "Progress", chunkLength: 10 });
        onEvent({ event: "Started", contentLength: 0 });
        onEvent({ event: "Progress", chunkLength: 10 });
      },
    });
    await client.checkForUpdate();
    const progress: (number | null)[] = [];
    await client.installUpdate(
      async () => {},
      (percent) => progress.push(percent),
    );
    expect(progress).toEqual([null, null]);
  });

  it("stops at a failed preparation or installation and does not relaunch", async () => {
    const { ops, client } = setUp();
    await client.checkForUpdate();
    await expect(
      client.installUpdate(
        async () => Promise.reject(new Error("flush")),
        () => {},
      ),
    ).rejects.toThrow("flush");
    expect(ops.downloadAndInstall).not.toHaveBeenCalled();
    ops.downloadAndInstall.mockRejectedValueOnce(new HostError("signature mismatch"));
    await expect(
      client.installUpdate(
        async () => {},
        () => {},
      ),
    ).rejects.toThrow("signature mismatch");
    expect(ops.relaunch).not.toHaveBeenCalled();
  });
});
