// Finds, installs and relaunches into newer releases through the host's updater service.
// The release found by the last successful check is the page's one pending update.
import { IS_DESKTOP } from "../host/bridge";
import { checkForRelease, downloadAndInstall, type DownloadEvent, type ReleaseInfo } from "../host/updater";
import { restartProcess } from "../host/window";
import { downloadPercent } from "./downloadPercent";
import { updateErrorMessage } from "./updateErrorMessage";
import type { UpdateState } from "./updateState";

export const CHECK_TIMEOUT_MS = 15_000;
export const DESKTOP_ONLY_TEXT = "Updates are available in the installed desktop app only.";
export const NO_UPDATE_READY_TEXT = "No update is ready. Check for updates first.";

export interface UpdaterOperations {
  desktop: boolean;
  check(timeoutMs: number): Promise<ReleaseInfo | null>;
  /** Installs the release that the last successful check found. */
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>;
  relaunch(): Promise<void>;
}

export interface UpdateClient {
  readonly pendingUpdate: ReleaseInfo | null;
  /** Never fails: a failure is the "error" phase. */
  checkForUpdate(): Promise<UpdateState>;
  /** Installs the pending update after `prepare` and relaunches; fails with the underlying failure. */
  installUpdate(prepare: () => Promise<void>, onProgress: (percent: number | null) => void): Promise<void>;
}

export function makeUpdateClient(ops: UpdaterOperations): UpdateClient {
  let pendingUpdate: ReleaseInfo | null = null;
  return {
    get pendingUpdate() {
      return pendingUpdate;
    },

    async checkForUpdate() {
      if (!ops.desktop) return { phase: "error", message: DESKTOP_ONLY_TEXT };
      try {
        const release = await ops.check(CHECK_TIMEOUT_MS);
        // A failed check keeps the release found earlier.
        pendingUpdate = release;
        if (!release) return { phase: "current" };
        return { phase: "available", version: release.version, notes: release.notes };
      } catch (failure) {
        return { phase: "error", message: updateErrorMessage(failure) };
      }
    },

    async installUpdate(prepare, onProgress) {
      if (!pendingUpdate) throw new Error(NO_UPDATE_READY_TEXT);
      await prepare();
      let total = 0;
      let received = 0;
      await ops.downloadAndInstall((event) => {
        if (event.event === "Started") {
          total = event.contentLength ?? 0;
        } else if (event.event === "Progress") {
          received += event.chunkLength;
          onProgress(downloadPercent(received, total));
        }
      });
      await ops.relaunch();
    },
  };
}

export const updateClient: UpdateClient = makeUpdateClient({
  desktop: IS_DESKTOP,
  check: checkForRelease,
  downloadAndInstall,
  relaunch: restartProcess,
});
