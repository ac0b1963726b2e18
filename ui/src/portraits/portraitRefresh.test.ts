import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import { newCharacter, type Character } from "../model/plannerData";
import {
  emptyRefreshResult,
  isStoppingError,
  partitionForRefresh,
  refreshPortraits,
  refreshSummary,
  REFRESH_DELAY_MS,
  type RefreshResult,
} from "./portraitRefresh";
import { rankingName } from "./rankingName";

const named = (name: string, portrait = "", portraitSource: Character["portraitSource"] = ""): Character => ({
  ...newCharacter(name, "Hero", 200),
  portrait,
  portraitSource,
});

describe("rankingName", () => {
  it.each([
    ["  Ayla ", "Ayla"],
    ["a1b2c3d4e5f6g", "a1b2c3d4e5f6g"],
    ["a1b2c3d4e5f6gh", null],
    ["Ay la", null],
    ["Ayla_", null],
    ["Äyla", null],
    ["", null],
  ])("%j gives %j", (name, expected) => {
    expect(rankingName(name)).toBe(expected);
  });
});

describe("partitionForRefresh", () => {
  it("leaves manual portraits and unrankable names out, keeping roster order", () => {
    const roster = [
      named("Manual", "managed:m.png", "manual"),
      named("Ranked", "https://msavatar1.nexon.net/a.png", "rankings"),
      named("Bad_name"),
      named("Blank", "", "manual"),
      named("Typed", "managed:t.png", ""),
    ];
    const parts = partitionForRefresh(roster);
    const names = (list: Character[]) => list.map((character) => character.name);
    expect(names(parts.refresh)).toEqual(["Ranked", "Blank", "Typed"]);
    expect(names(parts.manual)).toEqual(["Manual"]);
    expect(names(parts.invalid)).toEqual(["Bad_name"]);
  });
});

describe("isStoppingError", () => {
  it.each([
    ["Nexon is unreachable: connection refused", true],
    ["Rankings unavailable: HTTP 503", true],
    ["Rankings unavailable: request timed out (10 s)", true],
    ["Rankings returned an unexpected response", true],
    ["Choose a data folder first", true],
    ["NO INTERNET connection", true],
    ["Image exceeds 10 MB", false],
    ["Portrait download was interrupted", false],
    ["Network setup failed: out of memory", false],
    ["poisoned lock: another task failed inside", false],
  ])("%j: %s", (message, expected) => {
    expect(isStoppingError(message)).toBe(expected);
  });
});

describe("refreshSummary", () => {
  const result = (patch: Partial<RefreshResult>): RefreshResult => ({ ...emptyRefreshResult(""), ...patch });
  it.each([
    [
      "a run that went through",
      result({ updated: ["A"], unchanged: ["B", "C"], manual: ["M1", "M2"], notFound: ["x_y"] }),
      {
        text: "Updated 1 · Unchanged 2 · Skipped 2 · Not found 1",
        error: false,
        details: "Not found: x_y\nSkipped (manual portrait): M1, M2",
      },
    ],
    [
      "failures",
      result({ updated: ["A"], failed: [{ name: "B", error: "Portrait download was interrupted" }] }),
      {
        text: "Updated 1 · Unchanged 0 · Skipped 0 · Not found 0 · Failed 1",
        error: false,
        details: "B: Portrait download was interrupted",
      },
    ],
    [
      "the user's stop",
      result({ updated: ["A", "B"], stopped: "Cancelled." }),
      { text: "Stopped · Updated 2", error: false, details: "" },
    ],
    [
      "a stopping message",
      result({ stopped: "Rankings unavailable: HTTP 503" }),
      { text: "Refresh stopped: Rankings unavailable: HTTP 503", error: true, details: "" },
    ],
  ])("%s", (_name, input, expected) => {
    expect(refreshSummary(input)).toEqual(expected);
  });
});

describe("refreshPortraits", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const noOptions = { cancelled: () => false, progress: () => {} };

  it("makes no lookup when no one can be looked up", async () => {
    const lookup = vi.fn();
    const roster = [
      named("M1", "managed:1.png", "manual"),
      named("M2", "managed:2.png", "manual"),
      named("has_underscore"),
    ];
    const { result } = await refreshPortraits(roster, lookup, noOptions);
    expect(lookup).not.toHaveBeenCalled();
    expect(refreshSummary(result)).toEqual({
      text: "Updated 0 · Unchanged 0 · Skipped 2 · Not found 1",
      error: false,
      details: "Not found: has_underscore\nSkipped (manual portrait): M1, M2",
    });
  });

  it("pauses 400 ms before every lookup but the first", async () => {
    const started: number[] = [];
    const lookup = vi.fn(async () => {
      started.push(Date.now());
      return "managed:new.png";
    });
    const t0 = Date.now();
    const run = refreshPortraits([named("A"), named("B"), named("C")], lookup, {
      ...noOptions,
      delay: REFRESH_DELAY_MS,
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(started).toEqual([t0]);
    await vi.advanceTimersByTimeAsync(399);
    expect(started).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(started).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(400);
    expect(started.map((time) => time - t0)).toEqual([0, 400, 800]);
    const { result, changes } = await run;
    expect(result.updated).toEqual(["A", "B", "C"]);
    expect(Object.values(changes)).toEqual(["managed:new.png", "managed:new.png", "managed:new.png"]);
  });

  it("sorts answers: not found, unchanged only for a ranking portrait, refused as skipped", async () => {
    const same = "https://msavatar1.nexon.net/same.png";
    const roster = [named("Gone"), named("Same", same, "rankings"), named("Typed", same, ""), named("Refused")];
    const answers: Record<string, string | null> = { Gone: null, Same: same, Typed: same, Refused: "managed:r.png" };
    const { result, changes } = await refreshPortraits(roster, async (name) => answers[name], {
      ...noOptions,
      onUpdate: (character) => character.name !== "Refused",
    });
    expect(result).toMatchObject({ notFound: ["Gone"], unchanged: ["Same"], updated: ["Typed"], manual: ["Refused"] });
    expect(changes).toEqual({ [roster[2].id]: same });
  });

  it("lists a failure of one character and stops on a message that concerns every lookup", async () => {
    const failures: Record<string, unknown> = {
      A: new HostError("Portrait download was interrupted"),
      B: new Error("Rankings unavailable: HTTP 503"),
    };
    const lookup = vi.fn(async (name: string) => {
      throw failures[name];
    });
    const { result } = await refreshPortraits([named("A"), named("B"), named("C")], lookup, noOptions);
    expect(result.failed).toEqual([{ name: "A", error: "Portrait download was interrupted" }]);
    expect(result.stopped).toBe("Rankings unavailable: HTTP 503");
    expect(lookup).toHaveBeenCalledTimes(2);
  });

  it("finishes and applies the lookup under way when stopped during the second lookup", async () => {
    let stop = false;
    const progress = vi.fn();
    const lookup = vi.fn(async (name: string) => {
      if (name === "B") stop = true;
      return `managed:${name}.png`;
    });
    const run = refreshPortraits([named("A"), named("B"), named("C")], lookup, {
      cancelled: () => stop,
      progress,
      delay: 400,
    });
    await vi.runAllTimersAsync();
    const { result } = await run;
    expect(result).toMatchObject({ updated: ["A", "B"], stopped: "Cancelled." });
    expect(refreshSummary(result).text).toBe("Stopped · Updated 2");
    expect(progress.mock.calls).toEqual([
      [0, 3, "A"],
      [1, 3, "B"],
      [3, 3, ""],
    ]);
  });

  it("comes too late to stop a run of two during its second lookup", async () => {
    let stop = false;
    const lookup = vi.fn(async (name: string) => {
      if (name === "B") stop = true;
      return "managed:x.png";
    });
    const run = refreshPortraits([named("A"), named("B")], lookup, { cancelled: () => stop, progress: () => {} });
    await vi.runAllTimersAsync();
    expect((await run).result).toMatchObject({ updated: ["A", "B"], stopped: "" });
  });
});
