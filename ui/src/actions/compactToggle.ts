// Switching between the normal and the compact window. The mode always changes as
// asked; a failed resize only reaches the banner.
import { requestDeselect } from "../components/deselect";
import { errorText } from "../host/errorText";
import type { WindowSize } from "../model/plannerData";
import type { PlannerSession } from "../storage/plannerSession";
import { enterCompactWindow, leaveCompactWindow } from "../window/windowSizing";

export interface CompactWindowOps {
  /** Shrinks the window; gives the normal window when asked to remember it (desktop only). */
  enterCompactWindow(remember: boolean): Promise<WindowSize | null>;
  leaveCompactWindow(normal: WindowSize | null): Promise<void>;
}

/** The page's own window; outside the desktop these do nothing. */
export const CURRENT_WINDOW_OPS: CompactWindowOps = { enterCompactWindow, leaveCompactWindow };

type CompactSession = Pick<PlannerSession, "currentData" | "patchSettings" | "showError">;

export function makeCompactToggle(session: CompactSession, ops: CompactWindowOps): (wanted: boolean) => Promise<void> {
  let running = false;
  return async (wanted) => {
    if (running || wanted === session.currentData.settings.compact) return;
    running = true;
    requestDeselect();
    try {
      if (wanted) {
        try {
          const normalWindow = await ops.enterCompactWindow(true);
          session.patchSettings({ compact: true, normalWindow });
        } catch (failure) {
          session.patchSettings({ compact: true });
          session.showError("Window size: " + errorText(failure));
        }
      } else {
        try {
          await ops.leaveCompactWindow(session.currentData.settings.normalWindow);
          session.patchSettings({ compact: false, normalWindow: null });
        } catch (failure) {
          session.patchSettings({ compact: false, normalWindow: null });
          session.showError("Window size: " + errorText(failure));
        }
      }
    } finally {
      running = false;
    }
  };
}

/**
 * Once per start, the first time data is loaded with a folder: a saved compact mode
 * shrinks the window again without remembering anything, so the saved normal window stays.
 */
export function makeCompactReturn(session: CompactSession, ops: CompactWindowOps): () => void {
  let done = false;
  return () => {
    if (done) return;
    done = true;
    if (!session.currentData.settings.compact) return;
    ops.enterCompactWindow(false).catch((failure: unknown) => session.showError(failure));
  };
}
