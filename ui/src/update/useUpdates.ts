// The shell's update state: the automatic check after the first load, the manual
// check, the installation and the banner's "Later" flag.
import { useCallback, useEffect, useRef, useState } from "react";
import { WINDOW_STATE_ALL, WINDOW_STATE_LIMIT_MS } from "../host/window";
import { withTimeout } from "../storage/closeSequence";
import type { UpdateClient } from "./updateClient";
import { updateErrorMessage } from "./updateErrorMessage";
import { IDLE_UPDATE, type UpdateState } from "./updateState";

export const AUTOMATIC_CHECK_DELAY_MS = 4_000;

export interface UpdatesOptions {
  client: UpdateClient;
  desktop: boolean;
  loaded: boolean;
  folder: string;
  /** The `updateCheck` setting; read once, when the automatic check is armed. */
  checkAtStart: boolean;
  flushSaves(): Promise<void>;
  saveWindowState(flags: number): Promise<void>;
}

export interface Updates {
  update: UpdateState;
  bannerDismissed: boolean;
  dismissBanner(): void;
  clearDismissed(): void;
  checkUpdatesNow(): Promise<void>;
  installAvailableUpdate(): Promise<void>;
}

export function useUpdates(options: UpdatesOptions): Updates {
  const { client, desktop, loaded, folder } = options;
  const [update, setUpdateState] = useState<UpdateState>(IDLE_UPDATE);
  const [bannerDismissed, setBannerDismissed] = useState(false);
  // Actions read the state as it is now, not as the last render saw it.
  const current = useRef<UpdateState>(IDLE_UPDATE);
  const setUpdate = useCallback((next: UpdateState) => {
    current.current = next;
    setUpdateState(next);
  }, []);
  const latest = useRef(options);
  latest.current = options;

  const armed = useRef(false);
  useEffect(() => {
    if (armed.current || !desktop || !loaded || folder === "") return;
    // Armed before the setting is read: turning it on later in this run starts nothing.
    armed.current = true;
    if (!latest.current.checkAtStart) return;
    // A change of the folder or the loaded flag cancels it, and no other is armed.
    const timer = setTimeout(() => {
      void client.checkForUpdate().then((result) => {
        if (result.phase === "available") setUpdate(result);
      });
    }, AUTOMATIC_CHECK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [client, desktop, loaded, folder, setUpdate]);

  const checkUpdatesNow = useCallback(async () => {
    setUpdate({ phase: "checking" });
    setBannerDismissed(false);
    setUpdate(await client.checkForUpdate());
  }, [client, setUpdate]);

  const installAvailableUpdate = useCallback(async () => {
    const offered = current.current;
    if (offered.phase !== "available") return;
    const { version } = offered;
    setUpdate({ phase: "downloading", version, percent: null });
    const prepare = async () => {
      await latest.current.flushSaves();
      try {
        await withTimeout(latest.current.saveWindowState(WINDOW_STATE_ALL), WINDOW_STATE_LIMIT_MS);
      } catch {
        // The placement is a comfort; the installation goes on without it.
      }
    };
    try {
      await client.installUpdate(prepare, (percent) => setUpdate({ phase: "downloading", version, percent }));
    } catch (failure) {
      setUpdate({ phase: "error", message: updateErrorMessage(failure) });
    }
  }, [client, setUpdate]);

  return {
    update,
    bannerDismissed,
    dismissBanner: useCallback(() => setBannerDismissed(true), []),
    clearDismissed: useCallback(() => setBannerDismissed(false), []),
    checkUpdatesNow,
    installAvailableUpdate,
  };
}
