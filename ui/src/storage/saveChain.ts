// The one save chain and its status: saves run one after another, each after the change that
// queued it has been painted; a settings or scroll change is saved quietly after a pause.
import { errorText } from "../host/errorText";
import type { PlannerData } from "../model/plannerData";
import { afterNextPaint } from "./afterNextPaint";

export type SaveStatus = "Loading…" | "Saving…" | "Saved" | "Save error" | "Choose a folder" | "Load error";

export const QUIET_SAVE_DELAY_MS = 800;
export const SAVE_FAILED_MESSAGE = "Your latest changes could not be saved.";

/** What the chain reaches of the session. */
export interface SaveChainHost {
  /** The live data, which a quiet save writes when its pause ends. */
  currentData(): PlannerData;
  /** A save failed; the text goes to the banner (drawn on the next redraw). */
  reportFailure(text: string): void;
  redraw(): void;
}

export class SaveChain {
  private shownStatus: SaveStatus = "Loading…";
  private inFlight = 0;
  private lastFailed = false;
  private quietSaveTimer: ReturnType<typeof setTimeout> | undefined;
  private chain: Promise<void> = Promise.resolve();
  private generation = 0;
  /** Lets the save that waits for the next paint go at once (set while it waits). */
  private releasePaintWait: (() => void) | undefined;
  /** The page is being left: while set, queued saves skip the paint wait. */
  private leaving = false;

  constructor(
    private readonly save: (data: PlannerData, snapshot: boolean) => Promise<void>,
    private readonly host: SaveChainHost,
  ) {}

  get status(): SaveStatus {
    return this.shownStatus;
  }

  get savesInFlight(): number {
    return this.inFlight;
  }

  /** The last save that ended failed. */
  get failed(): boolean {
    return this.lastFailed;
  }

  /** The status a load ends with; drawn on the next redraw. */
  showStatus(status: SaveStatus): void {
    this.shownStatus = status;
  }

  private cancelQuietSave(): void {
    if (this.quietSaveTimer !== undefined) clearTimeout(this.quietSaveTimer);
    this.quietSaveTimer = undefined;
  }

  /** Saves the live data quietly once no change has come for a while. */
  restartQuietSave(): void {
    this.cancelQuietSave();
    this.quietSaveTimer = setTimeout(() => {
      this.quietSaveTimer = undefined;
      this.queueSave(this.host.currentData(), true);
    }, QUIET_SAVE_DELAY_MS);
  }

  private startPendingQuietSave(): void {
    if (this.quietSaveTimer !== undefined) this.queueSave(this.host.currentData(), true);
  }

  /** Saves the live data again, with a snapshot, as after a failed save. */
  retry = (): void => {
    this.queueSave(this.host.currentData());
  };

  /** Appends a save of this data to the chain; a quiet save takes no snapshot. */
  queueSave = (data: PlannerData, quiet = false): void => {
    // Every caller queues the data current at this moment, so it covers a pending quiet save.
    this.cancelQuietSave();
    const generation = ++this.generation;
    this.inFlight += 1;
    if (!quiet) {
      this.shownStatus = "Saving…";
      this.host.redraw();
    }
    this.chain = this.chain.then(async () => {
      await this.paintWait();
      try {
        await this.save(data, !quiet);
        if (generation === this.generation) {
          this.shownStatus = "Saved";
          this.lastFailed = false;
        }
      } catch (failure) {
        this.lastFailed = true;
        this.shownStatus = "Save error";
        this.host.reportFailure(errorText(failure));
      } finally {
        this.inFlight -= 1;
        if (this.inFlight === 0) this.leaving = false;
        this.host.redraw();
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

  /** Starts a pending quiet save; ends when the saves queued so far have ended. */
  settle(): Promise<void> {
    this.startPendingQuietSave();
    return this.chain;
  }

  /** Starts a pending quiet save, waits until the chain is idle, fails when the last save failed. */
  flushSaves = async (): Promise<void> => {
    this.startPendingQuietSave();
    let generation: number;
    do {
      generation = this.generation;
      await this.chain;
    } while (generation !== this.generation);
    if (this.lastFailed) throw new Error(SAVE_FAILED_MESSAGE);
  };

  /** Browser preview unload: starts a pending quiet save; true when leaving should be confirmed. */
  beforeUnload = (): boolean => {
    this.startPendingQuietSave();
    // No frame is drawn for a page being left; the queued saves write while it still can.
    if (this.inFlight !== 0) {
      this.leaving = true;
      this.releasePaintWait?.();
    }
    return this.inFlight !== 0 || this.lastFailed;
  };
}
