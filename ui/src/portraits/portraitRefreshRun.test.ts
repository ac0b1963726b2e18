import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { defaultPlannerData, newCharacter, type PlannerData } from "../model/plannerData";
import { PlannerSession } from "../storage/plannerSession";
import type { StorageBridge } from "../storage/storageBridge";
import { UNDO_DEPTH } from "../storage/undoHistory";
import { refreshSummary } from "./portraitRefresh";
import { DESKTOP_ONLY, PortraitRefreshRun } from "./portraitRefreshRun";

function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

async function sessionWith(names: string[]) {
  const data = defaultPlannerData();
  for (const name of names) data.characters.push(newCharacter(name, "Hero", 200));
  const saves: boolean[] = [];
  const storage: StorageBridge = {
    loadInitialData: async () => ({ folder: "/data", data }),
    chooseFolder: async () => null,
    saveData: async (_data: PlannerData, snapshot = true) => {
      saves.push(snapshot);
    },
    listBackups: async () => [],
    readBackup: async () => defaultPlannerData(),
  };
  const session = new PlannerSession(storage, { saveWindowState: async () => {}, destroyWindow: async () => {} });
  await session.folderActions.loadInitial();
  return { session, saves };
}

/** A lookup whose answers the test hands out one by one. */
function scriptedLookup() {
  const pending: { name: string; answer: ReturnType<typeof deferred<string | null>> }[] = [];
  const lookup = vi.fn((name: string) => {
    const answer = deferred<string | null>();
    pending.push({ name, answer });
    return answer.promise;
  });
  const answer = async (reference: string | null) => {
    await vi.advanceTimersByTimeAsync(400);
    const next = pending.shift();
    if (!next) throw new Error("no lookup is waiting");
    next.answer.resolve(reference);
    await vi.advanceTimersByTimeAsync(0);
    return next.name;
  };
  return { lookup, answer };
}

const portraits = (session: PlannerSession) => session.currentData.characters.map((character) => character.portrait);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("PortraitRefreshRun", () => {
  it("makes one undo step of a whole run: a snapshot first, then quiet saves", async () => {
    const { session, saves } = await sessionWith(["A", "B", "C"]);
    const run = new PortraitRefreshRun(session, async (name) => `managed:${name}.png`, true);
    const done = run.toggle();
    await vi.runAllTimersAsync();
    await done;
    expect(portraits(session)).toEqual(["managed:A.png", "managed:B.png", "managed:C.png"]);
    expect(session.currentData.characters.every((character) => character.portraitSource === "rankings")).toBe(true);
    expect(saves).toEqual([true, false, false]);
    expect(session.undoHistory.past).toHaveLength(1);
    session.undoChange();
    expect(portraits(session)).toEqual(["", "", ""]);
    const state = run.getState();
    expect(state.phase === "done" && refreshSummary(state.result).text).toBe(
      "Updated 3 · Unchanged 0 · Skipped 0 · Not found 0",
    );
  });

  it("makes a step of its own for each run, also for two runs in a row", async () => {
    const { session } = await sessionWith(["A"]);
    let calls = 0;
    const run = new PortraitRefreshRun(session, async (name) => `managed:${name}-${++calls}.png`, true);
    for (let round = 0; round < 2; round += 1) {
      const done = run.toggle();
      await vi.runAllTimersAsync();
      await done;
    }
    expect(session.undoHistory.past).toHaveLength(2);
    session.undoChange();
    expect(portraits(session)).toEqual(["managed:A-1.png"]);
  });

  it("opens a new step after the user undid the run's step and made an edit of their own", async () => {
    const { session } = await sessionWith(["A", "B"]);
    const { lookup, answer } = scriptedLookup();
    const run = new PortraitRefreshRun(session, lookup, true);
    const done = run.toggle();
    await answer("managed:A.png");
    session.undoChange();
    session.mutate((draft) => {
      draft.rankOverride = 3;
    });
    // The past is as long as right after the run's own step, but the step is the user's.
    expect(session.undoHistory.past).toHaveLength(1);
    await answer("managed:B.png");
    await done;
    expect(session.undoHistory.past).toHaveLength(2);
    session.undoChange();
    // Undoing takes back the portrait alone; the user's edit stays.
    expect(session.currentData.rankOverride).toBe(3);
    expect(portraits(session)).toEqual(["", ""]);
  });

  it("opens a new step at the history's depth limit when the user edits between two portraits", async () => {
    const { session } = await sessionWith(["A", "B", "C"]);
    for (let step = 0; step < UNDO_DEPTH; step += 1) session.mutate((draft) => void (draft.rankOverride = step % 5));
    const { lookup, answer } = scriptedLookup();
    const run = new PortraitRefreshRun(session, lookup, true);
    const done = run.toggle();
    await answer("managed:A.png");
    session.mutate((draft) => {
      draft.rankOverride = 20;
    });
    await answer("managed:B.png");
    await answer("managed:C.png");
    await done;
    // B and C share a step of their own; undoing it leaves the user's edit and A's portrait.
    session.undoChange();
    expect(session.currentData.rankOverride).toBe(20);
    expect(portraits(session)).toEqual(["managed:A.png", "", ""]);
  });

  it("joins its step again after an undo and a redo brought it back", async () => {
    const { session } = await sessionWith(["A", "B"]);
    const { lookup, answer } = scriptedLookup();
    const run = new PortraitRefreshRun(session, lookup, true);
    const done = run.toggle();
    await answer("managed:A.png");
    session.undoChange();
    session.redoChange();
    await answer("managed:B.png");
    await done;
    expect(session.undoHistory.past).toHaveLength(1);
  });

  it("skips a character deleted or given a portrait of the user's while its lookup runs", async () => {
    const { session } = await sessionWith(["A", "B", "C"]);
    const { lookup, answer } = scriptedLookup();
    const run = new PortraitRefreshRun(session, lookup, true);
    const done = run.toggle();
    const [, second, third] = session.currentData.characters;
    await answer("managed:A.png");
    await vi.advanceTimersByTimeAsync(400);
    session.mutate((draft) => {
      draft.characters = draft.characters.filter((character) => character.id !== second.id);
      draft.characters[1].portrait = "managed:mine.png";
      draft.characters[1].portraitSource = "manual";
    });
    await answer("managed:B.png");
    await answer("managed:C.png");
    await done;
    expect(session.currentData.characters.find((character) => character.id === third.id)?.portrait).toBe(
      "managed:mine.png",
    );
    const state = run.getState();
    expect(state.phase === "done" && state.result.manual).toEqual(["B", "C"]);
  });

  it("turns a second start into a stop request and shows it", async () => {
    const { session } = await sessionWith(["A", "B", "C"]);
    const { lookup, answer } = scriptedLookup();
    const run = new PortraitRefreshRun(session, lookup, true);
    const done = run.toggle();
    await answer("managed:A.png");
    await vi.advanceTimersByTimeAsync(400);
    expect(run.getState()).toEqual({ phase: "running", done: 1, total: 3, name: "B", stopping: false });
    void run.toggle();
    expect(run.getState()).toMatchObject({ phase: "running", stopping: true });
    await answer("managed:B.png");
    await done;
    expect(lookup).toHaveBeenCalledTimes(2);
    const state = run.getState();
    expect(state.phase === "done" && refreshSummary(state.result).text).toBe("Stopped · Updated 2");
    expect(run.isRunning).toBe(false);
  });

  it("says the run is the desktop app's in the browser preview", async () => {
    const { session } = await sessionWith(["A"]);
    const lookup = vi.fn();
    const run = new PortraitRefreshRun(session, lookup, false);
    await run.toggle();
    const state = run.getState();
    expect(state.phase === "done" && refreshSummary(state.result)).toMatchObject({
      text: `Refresh stopped: ${DESKTOP_ONLY}`,
      error: true,
    });
    expect(lookup).not.toHaveBeenCalled();
  });
});
