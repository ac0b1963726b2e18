import { afterEach, describe, expect, it, vi } from "vitest";
import {
  downloadAndInstall,
  parseDownloadEvent,
  parseRelease,
  UPDATER_DOWNLOAD_EVENT,
  type DownloadEvent,
} from "./updater";

afterEach(() => {
  delete window.corvanelHost;
});

describe("the updater's answers", () => {
  it.each([
    [null, null],
    [
      { version: "1.3.0", notes: "Line 1\nLine 2", pub_date: "2025-01-02" },
      { version: "1.3.0", notes: "Line 1\nLine 2", date: "2025-01-02" },
    ],
    [
      { version: "1.3.0", notes: null },
      { version: "1.3.0", notes: "", date: null },
    ],
    [{ version: "1.3.0" }, { version: "1.3.0", notes: "", date: null }],
  ])("read %j as a release or none", (answer, release) => {
    expect(parseRelease(answer)).toEqual(release);
  });

  it.each([[{}], [{ version: 13 }], [{ version: " " }], [["1.3.0"]], ["1.3.0"]])(
    "refuse a release without a version: %j",
    (answer) => {
      expect(() => parseRelease(answer)).toThrow("The updater answered a release without a version.");
    },
  );

  it.each<[unknown, DownloadEvent | null]>([
    [
      { event: "Started", data: { content_length: 2048 } },
      { event: "Started", contentLength: 2048 },
    ],
    [
      { event: "Started", data: { content_length: null } },
      { event: "Started", contentLength: null },
    ],
    [{ event: "Started" }, { event: "Started", contentLength: null }],
    [
      { event: "Started", data: { content_length: -1 } },
      { event: "Started", contentLength: null },
    ],
    [
      { event: "Progress", data: { chunk_length: 512 } },
      { event: "Progress", chunkLength: 512 },
    ],
    [{ event: "Progress", data: {} }, null],
    [{ event: "Progress" }, null],
    [{ event: "Finished" }, { event: "Finished" }],
    [{ event: "Other" }, null],
    [null, null],
  ])("read the download event %j", (payload, event) => {
    expect(parseDownloadEvent(payload)).toEqual(event);
  });
});

describe("downloadAndInstall", () => {
  it("listens for the download's events only while the installation runs", async () => {
    const handlers = new Map<string, (payload: unknown) => void>();
    const stop = vi.fn();
    window.corvanelHost = {
      listen: (event, handler) => {
        handlers.set(event, handler);
        return stop;
      },
      invoke: vi.fn(async (command: string) => {
        if (command !== "updater:download_and_install") throw new Error("unexpected");
        handlers.get(UPDATER_DOWNLOAD_EVENT)?.({ event: "Started", data: { content_length: 10 } });
        handlers.get(UPDATER_DOWNLOAD_EVENT)?.({ event: "Progress", data: { chunk_length: 4 } });
        throw "signature check failed";
      }),
    };
    const events: DownloadEvent[] = [];
    await expect(downloadAndInstall((event) => events.push(event))).rejects.toThrow("signature check failed");
    expect(window.corvanelHost.invoke).toHaveBeenCalledWith("updater:download_and_install", {});
    expect(events).toEqual([
      { event: "Started", contentLength: 10 },
      { event: "Progress", chunkLength: 4 },
    ]);
    expect(stop).toHaveBeenCalledTimes(1);
  });
});
