// A fake desktop host and a desktop session, for the shell's tests of its desktop paths.
import { vi } from "vitest";
import { destroyWindow, saveWindowState } from "../host/window";
import { defaultPlannerData } from "../model/plannerData";
import { PlannerSession } from "../storage/plannerSession";
import type { StorageBridge } from "../storage/storageBridge";

type Handler = (payload: unknown) => void;

/**
 * Installs a fake host. `answers` give what a command answers (a throw or a rejection fails it);
 * any other command answers null, and the window reports itself focused.
 */
export function fakeHost(answers: Record<string, (args: object) => unknown> = {}) {
  const listeners = new Map<string, Handler>();
  const invoke = vi.fn(async (command: string, args: object = {}) => {
    if (command in answers) return answers[command](args);
    return command === "window:is_focused" ? true : null;
  });
  window.corvanelHost = {
    invoke,
    listen: (event, handler) => {
      listeners.set(event, handler);
      return () => listeners.delete(event);
    },
  };
  return {
    invoke,
    commands: () => invoke.mock.calls.map((call) => call[0]),
    emit: (event: string, payload: unknown = null) => listeners.get(event)?.(payload),
  };
}

/** A session on a desktop storage that starts with the default data in "/data". */
export function desktopSession(saveData: StorageBridge["saveData"] = async () => {}) {
  const storage: StorageBridge = {
    loadInitialData: async () => ({ folder: "/data", data: defaultPlannerData() }),
    chooseFolder: async () => null,
    saveData,
    listBackups: async () => [],
    readBackup: async () => defaultPlannerData(),
  };
  return new PlannerSession(storage, { saveWindowState, destroyWindow });
}
