// The live planner data and its whole life: first load, commits, the one save
// chain with its status, undo and redo, folder switch, backup restore and close.
// React reads it through subscribe/getView; every operation reads the live
// fields, so it always sees the latest data, also before the view has redrawn.
import { produce, setAutoFreeze } from "immer";
import { errorText } from "../host/errorText";
import { WINDOW_STATE_ALL, WINDOW_STATE_LIMIT_MS } from "../host/window";
import { pruneCharacterReferences } from "../model/characterReferences";
import { defaultPlannerData, type DataChange, type PlannerData, type Settings } from "../model/plannerData";
import { afterNextPaint } from "./afterNextPaint";
import { flushThenClose, withTimeout, type LoadResult, type StorageBridge } from "./storageBridge";
import { UndoHistory } from "./undoHistory";

// A change's result stays writable like the data of a load or an undo step: frozen, a write that works
// on one would fail on the other.
setAutoFreeze(false);

export type SaveStatus = "Loading…" | "Saving…" | "Saved" | "Save error" | "Choose a folder" | "Load error";

export const QUIET_SAVE_DELAY_MS = 800;
export const SAVE_FAILED_MESSAGE = "Your latest changes could not be saved.";
export const SWITCH_REFUSED_MESSAGE = "Save current data successfully before switching folders.";

/** The window operations of the close sequence (desktop only). */
export interface CloseOperations {
  saveWindowState(flags: number): Promise<void>;
  destroyWindow(): Promise<void>;
}

/** What the view draws; replaced on every redraw, stable in between. */
export interface SessionView {
  data: PlannerData;
  folder: string;
  loaded: boolean;
  saveStatus: SaveStatus;
  errorText: string;
  switchingFolder: boolean;
  closing: boolean;
  closingError: string;
  canUndo: boolean;
  canRedo: boolean;
}

export class PlannerSession {
  currentData: PlannerData = defaultPlannerData();
  undoHistory = new UndoHistory(this.currentData);
  folder = "";
  loaded = false;
  saveStatus: SaveStatus = "Loading…";
  errorText = "";
  switchingFolder = false;
  closing = false;
  closingError = "";
  savesInFlight = 0;
  saveFailed = false;

  private quietSaveTimer: ReturnType<typeof setTimeout> | undefined;
  private saveChain: Promise<void> = Promise.resolve();
  private saveGeneration = 0;
  /** Lets the save that waits for the next paint go at once (set while it waits). */
  private releasePaintWait: (() => void) | undefined;
  /** The page is being left: queued saves no longer wait for a paint. */
  private leaving = false;
  private readonly listeners = new Set<() => void>();
  private view: SessionView;

  constructor(
    private readonly storage: StorageBridge,
    private readonly closeOps: CloseOperations,
  ) {
    this.view = this.makeView();
  }

  // ---- view binding ----

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getView = (): SessionView => this.view;

  private makeView(): SessionView {
    return {
      data: this.currentData,
      folder: this.folder,
      loaded: this.loaded,
      saveStatus: this.saveStatus,
      errorText: this.errorText,
      switchingFolder: this.switchingFolder,
      closing: this.closing,
      closingError: this.closingError,
      canUndo: this.undoHistory.past.length > 0,
      canRedo: this.undoHistory.future.length > 0,
    };
  }

  private redraw(): void {
    this.view = this.makeView();
    for (const listener of this.listeners) listener();
  }

  // ---- banner ----

  showError = (failure: unknown): void => {
    this.errorText = typeof failure === "string" ? failure : errorText(failure);
    this.redraw();
  };

  dismissError = (): void => {
    this.errorText = "";
    this.redraw();
  };

  // ---- saves ----

  private cancelQuietSave(): void {
    if (this.quietSaveTimer !== undefined) clearTimeout(this.quietSaveTimer);
    this.quietSaveTimer = undefined;
  }

  private restartQuietSave(): void {
    this.cancelQuietSave();
    this.quietSaveTimer = setTimeout(() => {
      this.quietSaveTimer = undefined;
      this.queueSave(this.currentData, true);
    }, QUIET_SAVE_DELAY_MS);
  }

  private startPendingQuietSave(): void {
    if (this.quietSaveTimer !== undefined) this.queueSave(this.currentData, true);
  }

  /** Appends a save of this data to the chain; a quiet save takes no snapshot. */
  queueSave = (data: PlannerData, quiet = false): void => {
    // Every caller queues the data current at this moment, so it covers a pending quiet save.
    this.cancelQuietSave();
    const generation = ++this.saveGeneration;
    this.savesInFlight += 1;
    if (!quiet) {
      this.saveStatus = "Saving…";
      this.redraw();
    }
    this.saveChain = this.saveChain.then(async () => {
      await this.paintWait();
      try {
        await this.storage.saveData(data, !quiet);
        if (generation === this.saveGeneration) {
          this.saveStatus = "Saved";
          this.saveFailed = false;
        }
      } catch (failure) {
        this.saveFailed = true;
        this.saveStatus = "Save error";
        this.errorText = errorText(failure);
      } finally {
        this.savesInFlight -= 1;
        if (this.savesInFlight === 0) this.leaving = false;
        this.redraw();
      }
    });
  };

  /**
   * A save checks, prints and writes the whole data, which takes long for a big roster;
   * it waits until the change that queued it has been painted. The chain keeps the order.
   */
  private paintWait(): Promise<void> {
    if (this.leaving) return Promise.resolve();
    return new Promise<void>((resolve) => {
      const release = () => {
        this.releasePaintWait = undefined;
        cancel();
        resolve();
      };
      const cancel = afterNextPaint(release);
      this.releasePaintWait = release;
    });
  }

  /** Starts a pending quiet save, waits until the chain is idle, fails when the last save failed. */
  flushSaves = async (): Promise<void> => {
    this.startPendingQuietSave();
    let generation: number;
    do {
      generation = this.saveGeneration;
      await this.saveChain;
    } while (generation !== this.saveGeneration);
    if (this.saveFailed) throw new Error(SAVE_FAILED_MESSAGE);
  };

  // ---- changes ----

  commit = (data: PlannerData, undoable = true): void => {
    if (undoable) this.undoHistory.set(data);
    else this.undoHistory.replacePresent(data);
    this.currentData = data;
    this.redraw();
    if (undoable) this.queueSave(data);
    else this.restartQuietSave();
  };

  /** The token of the undo step now present; a commit, undo or redo changes it. */
  presentStep = (): number => this.undoHistory.presentStep;

  /** Makes the data part of the present undo step and saves it at once, without a snapshot. */
  foldIntoPresent = (data: PlannerData): void => {
    this.undoHistory.replacePresent(data);
    this.currentData = data;
    this.redraw();
    this.queueSave(data, true);
  };

  mutate = (change: DataChange, undoable = true): void => {
    // The draft copies only what the change touches; the rest is shared with the live data, which
    // nothing changes in place, so an edit of one character no longer copies the whole roster.
    this.commit(
      produce(this.currentData, (draft) => {
        change(draft);
      }),
      undoable,
    );
  };

  patchSettings = (patch: Partial<Settings>): void => {
    this.mutate((draft) => {
      Object.assign(draft.settings, structuredClone(patch));
    }, false);
  };

  /** Keeps a scroll offset without redrawing; saved quietly. */
  rememberScroll = (tab: string, offset: number): void => {
    const settings = this.currentData.settings;
    if (settings.scroll[tab] === offset) return;
    const nextSettings: Settings = { ...settings, scroll: { ...settings.scroll, [tab]: offset } };
    this.currentData = { ...this.currentData, settings: nextSettings };
    this.undoHistory.present.settings = structuredClone(nextSettings);
    this.restartQuietSave();
  };

  undoChange = (): void => {
    if (this.undoHistory.past.length === 0) return;
    this.restoreStep(this.undoHistory.undo());
  };

  redoChange = (): void => {
    if (this.undoHistory.future.length === 0) return;
    this.restoreStep(this.undoHistory.redo());
  };

  /** Undo and redo bring back the content only; the settings stay the current ones. */
  private restoreStep(restored: PlannerData): void {
    restored.settings = structuredClone(this.currentData.settings);
    pruneCharacterReferences(restored);
    this.undoHistory.replacePresent(restored);
    this.currentData = restored;
    this.redraw();
    this.queueSave(restored);
  }

  // ---- loads ----

  applyLoadResult = (result: LoadResult): void => {
    const data = result.data ?? defaultPlannerData();
    this.currentData = data;
    this.undoHistory = new UndoHistory(data);
    this.folder = result.folder;
    this.loaded = true;
    this.errorText = "";
    this.saveStatus = result.folder !== "" ? "Saved" : "Choose a folder";
    this.redraw();
    // A remembered folder whose data file is gone gets the defaults written at once.
    if (result.folder !== "" && result.data === null) this.queueSave(data);
  };

  /** The first load, once when the App starts. */
  loadInitial = async (): Promise<void> => {
    try {
      this.applyLoadResult(await this.storage.loadInitialData());
    } catch (failure) {
      this.errorText = errorText(failure);
      this.loaded = true;
      this.saveStatus = "Load error";
      this.redraw();
    }
  };

  chooseAnotherFolder = async (): Promise<void> => {
    if (this.switchingFolder) return;
    this.switchingFolder = true;
    this.redraw();
    try {
      this.startPendingQuietSave();
      await this.saveChain;
      if (this.saveFailed) throw new Error(SWITCH_REFUSED_MESSAGE);
      const result = await this.storage.chooseFolder();
      if (result !== null) this.applyLoadResult(result);
    } catch (failure) {
      this.errorText = errorText(failure);
    } finally {
      this.switchingFolder = false;
      this.redraw();
    }
  };

  /** The backup names for the settings dialog, or null after a failure (shown in the banner). */
  loadBackupNames = async (): Promise<string[] | null> => {
    try {
      return await this.storage.listBackups();
    } catch (failure) {
      this.showError(failure);
      return null;
    }
  };

  /** Flushes, reads the backup and commits it as one undoable step; false after a failure (shown in the banner). */
  restoreBackup = async (name: string): Promise<boolean> => {
    try {
      await this.flushSaves();
      const data = await this.storage.readBackup(name);
      this.commit(data, true);
      return true;
    } catch (failure) {
      this.showError(failure);
      return false;
    }
  };

  // ---- closing ----

  requestClose = async (retry = false): Promise<void> => {
    if (this.closing) return;
    this.closing = true;
    this.closingError = "";
    this.redraw();
    try {
      if (retry) this.queueSave(this.currentData);
      await flushThenClose(this.flushSaves, this.closeWindow);
    } catch (failure) {
      this.closingError = errorText(failure);
    } finally {
      this.closing = false;
      this.redraw();
    }
  };

  /** Saves the placement (a failure is only logged) and destroys the window. */
  closeWindow = async (): Promise<void> => {
    try {
      await withTimeout(this.closeOps.saveWindowState(WINDOW_STATE_ALL), WINDOW_STATE_LIMIT_MS);
    } catch (failure) {
      console.error("Window state:", errorText(failure));
    }
    await this.closeOps.destroyWindow();
  };

  /** "Close without saving": no flush. */
  closeWithoutSaving = async (): Promise<void> => {
    try {
      await this.closeWindow();
    } catch (failure) {
      this.closingError = errorText(failure);
      this.redraw();
    }
  };

  cancelClose = (): void => {
    this.closingError = "";
    this.redraw();
  };

  /** Browser preview unload: starts a pending quiet save; true when leaving should be confirmed. */
  beforeUnload = (): boolean => {
    this.startPendingQuietSave();
    // No frame is drawn for a page being left; the queued saves write while it still can.
    if (this.savesInFlight !== 0) {
      this.leaving = true;
      this.releasePaintWait?.();
    }
    return this.savesInFlight !== 0 || this.saveFailed;
  };
}
