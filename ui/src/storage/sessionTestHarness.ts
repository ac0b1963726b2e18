// A session over a storage bridge whose saves end only when the test says so.
import { vi } from "vitest";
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
export function fakeStorage(initial: LoadResult = { folder: "/data", data: defaultPlannerData() }) {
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

export const closeOps = () => ({ saveWindowState: vi.fn(async () => {}), destroyWindow: vi.fn(async () => {}) });

export async function loadedSession(initial?: LoadResult) {
  const fake = fakeStorage(initial);
  const ops = closeOps();
  const session = new PlannerSession(fake.storage, ops);
  await session.folderActions.loadInitial();
  return { session, ops, ...fake };
}

/** Lets the queued saves pass their wait for the next paint. */
export const settle = () => vi.advanceTimersByTimeAsync(PAINT_WAIT_LIMIT_MS);

export function addCharacter(session: PlannerSession, name: string) {
  const character = newCharacter(name, "Hero", 200);
  session.mutate((draft) => {
    draft.characters.push(character);
  });
  return character;
}
