// The data folder and its backups: the first load, a folder switch once the saves have settled,
// the backup names and a restore as one undoable step.
import { errorText } from "../host/errorText";
import { defaultPlannerData, type PlannerData } from "../model/plannerData";
import type { SaveChain } from "./saveChain";
import type { LoadResult, StorageBridge } from "./storageBridge";

export const SWITCH_REFUSED_MESSAGE = "Save current data successfully before switching folders.";

/** What the folder actions reach of the session. */
export interface FolderHost {
  saveChain: SaveChain;
  /** Starts over with this data and a new undo history (drawn on the next redraw). */
  replaceData(data: PlannerData): void;
  commit(data: PlannerData, undoable: boolean): void;
  /** Sets the banner text (drawn on the next redraw). */
  setErrorText(text: string): void;
  /** Shows the failure in the banner. */
  showError(failure: unknown): void;
  redraw(): void;
}

export class FolderActions {
  private shownFolder = "";
  private loadEnded = false;
  private switching = false;

  constructor(
    private readonly storage: StorageBridge,
    private readonly host: FolderHost,
  ) {}

  /** The folder text; empty while none is chosen. */
  get folder(): string {
    return this.shownFolder;
  }

  /** The first load has ended, also when it failed. */
  get loaded(): boolean {
    return this.loadEnded;
  }

  get switchingFolder(): boolean {
    return this.switching;
  }

  private applyLoadResult(result: LoadResult): void {
    const data = result.data ?? defaultPlannerData();
    this.host.replaceData(data);
    this.shownFolder = result.folder;
    this.loadEnded = true;
    this.host.setErrorText("");
    this.host.saveChain.showStatus(result.folder !== "" ? "Saved" : "Choose a folder");
    this.host.redraw();
    // A remembered folder whose data file is gone gets the defaults written at once.
    if (result.folder !== "" && result.data === null) this.host.saveChain.queueSave(data);
  }

  /** The first load, once when the App starts. */
  loadInitial = async (): Promise<void> => {
    try {
      this.applyLoadResult(await this.storage.loadInitialData());
    } catch (failure) {
      this.host.setErrorText(errorText(failure));
      this.loadEnded = true;
      this.host.saveChain.showStatus("Load error");
      this.host.redraw();
    }
  };

  chooseAnotherFolder = async (): Promise<void> => {
    if (this.switching) return;
    this.switching = true;
    this.host.redraw();
    try {
      await this.host.saveChain.settle();
      if (this.host.saveChain.failed) throw new Error(SWITCH_REFUSED_MESSAGE);
      const result = await this.storage.chooseFolder();
      if (result !== null) this.applyLoadResult(result);
    } catch (failure) {
      this.host.setErrorText(errorText(failure));
    } finally {
      this.switching = false;
      this.host.redraw();
    }
  };

  /** The backup names for the settings dialog, or null after a failure (shown in the banner). */
  loadBackupNames = async (): Promise<string[] | null> => {
    try {
      return await this.storage.listBackups();
    } catch (failure) {
      this.host.showError(failure);
      return null;
    }
  };

  /** Flushes, reads the backup and commits it as one undoable step; false after a failure (shown in the banner). */
  restoreBackup = async (name: string): Promise<boolean> => {
    try {
      await this.host.saveChain.flushSaves();
      const data = await this.storage.readBackup(name);
      this.host.commit(data, true);
      return true;
    } catch (failure) {
      this.host.showError(failure);
      return false;
    }
  };
}
