// The live planner data and its undo history: commits, settings changes and undo and redo, with
// the save chain, the folder and backup actions and the close sequence as its parts.
// React reads it through subscribe/getView; every operation reads the live data, so it
// always sees the latest, also before the view has redrawn.
import { produce, setAutoFreeze } from "immer";
import { errorText } from "../host/errorText";
import { pruneCharacterReferences } from "../model/characterReferences";
import { defaultPlannerData, type DataChange, type PlannerData, type Settings } from "../model/plannerData";
import { CloseSequence, type CloseOperations } from "./closeSequence";
import { FolderActions } from "./folderActions";
import { SaveChain, type SaveStatus } from "./saveChain";
import type { StorageBridge } from "./storageBridge";
import { UndoHistory } from "./undoHistory";

// A change's result stays writable like the data of a load or an undo step: frozen, a write that works
// on one would fail on the other.
setAutoFreeze(false);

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
  readonly saveChain: SaveChain;
  readonly folderActions: FolderActions;
  readonly closeSequence: CloseSequence;

  private data: PlannerData = defaultPlannerData();
  private history = new UndoHistory(this.data);
  private bannerText = "";
  private readonly listeners = new Set<() => void>();
  private view: SessionView;

  constructor(storage: StorageBridge, closeOps: CloseOperations) {
    const redraw = () => this.redraw();
    const setBanner = (text: string) => {
      this.bannerText = text;
    };
    this.saveChain = new SaveChain((data, snapshot) => storage.saveData(data, snapshot), {
      currentData: () => this.data,
      reportFailure: setBanner,
      redraw,
    });
    this.folderActions = new FolderActions(storage, {
      saveChain: this.saveChain,
      replaceData: (data) => {
        this.data = data;
        this.history = new UndoHistory(data);
      },
      commit: (data, undoable) => this.commit(data, undoable),
      setErrorText: setBanner,
      showError: (failure) => this.showError(failure),
      redraw,
    });
    this.closeSequence = new CloseSequence(closeOps, {
      flushSaves: this.saveChain.flushSaves,
      retrySave: this.saveChain.retry,
      redraw,
    });
    this.view = this.makeView();
  }

  /** The live data, also before the view has redrawn. */
  get currentData(): PlannerData {
    return this.data;
  }

  get undoHistory(): UndoHistory<PlannerData> {
    return this.history;
  }

  // ---- view binding ----

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getView = (): SessionView => this.view;

  private makeView(): SessionView {
    return {
      data: this.data,
      folder: this.folderActions.folder,
      loaded: this.folderActions.loaded,
      saveStatus: this.saveChain.status,
      errorText: this.bannerText,
      switchingFolder: this.folderActions.switchingFolder,
      closing: this.closeSequence.closing,
      closingError: this.closeSequence.closingError,
      canUndo: this.history.past.length > 0,
      canRedo: this.history.future.length > 0,
    };
  }

  private redraw(): void {
    this.view = this.makeView();
    for (const listener of this.listeners) listener();
  }

  // ---- banner ----

  showError = (failure: unknown): void => {
    this.bannerText = typeof failure === "string" ? failure : errorText(failure);
    this.redraw();
  };

  dismissError = (): void => {
    this.bannerText = "";
    this.redraw();
  };

  // ---- changes ----

  commit = (data: PlannerData, undoable = true): void => {
    if (undoable) this.history.set(data);
    else this.history.replacePresent(data);
    this.data = data;
    this.redraw();
    if (undoable) this.saveChain.queueSave(data);
    else this.saveChain.restartQuietSave();
  };

  /** The token of the undo step now present; a commit, undo or redo changes it. */
  presentStep = (): number => this.history.presentStep;

  /** Makes the data part of the present undo step and saves it at once, without a snapshot. */
  foldIntoPresent = (data: PlannerData): void => {
    this.history.replacePresent(data);
    this.data = data;
    this.redraw();
    this.saveChain.queueSave(data, true);
  };

  mutate = (change: DataChange, undoable = true): void => {
    // The draft copies only what the change touches; the rest is shared with the live data, which
    // nothing changes in place, so an edit of one character copies that character, not the roster.
    this.commit(
      produce(this.data, (draft) => {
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
    const settings = this.data.settings;
    if (settings.scroll[tab] === offset) return;
    const nextSettings: Settings = { ...settings, scroll: { ...settings.scroll, [tab]: offset } };
    this.data = { ...this.data, settings: nextSettings };
    this.history.present.settings = structuredClone(nextSettings);
    this.saveChain.restartQuietSave();
  };

  undoChange = (): void => {
    if (this.history.past.length === 0) return;
    this.restoreStep(this.history.undo());
  };

  redoChange = (): void => {
    if (this.history.future.length === 0) return;
    this.restoreStep(this.history.redo());
  };

  /** Undo and redo bring back the content only; the settings stay the current ones. */
  private restoreStep(restored: PlannerData): void {
    restored.settings = structuredClone(this.data.settings);
    pruneCharacterReferences(restored);
    this.history.replacePresent(restored);
    this.data = restored;
    this.redraw();
    this.saveChain.queueSave(restored);
  }
}
