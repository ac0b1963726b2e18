// Closing the desktop window: the saves are flushed within a limit, then the placement is saved
// and the window destroyed; a failure keeps the window open with the closing error.
import { errorText } from "../host/errorText";
import { WINDOW_STATE_ALL, WINDOW_STATE_LIMIT_MS } from "../host/window";

export const SAVE_TIMEOUT_MESSAGE = "Saving is taking too long.";

/** The window operations of the close sequence (desktop only). */
export interface CloseOperations {
  saveWindowState(flags: number): Promise<void>;
  destroyWindow(): Promise<void>;
}

/** What the close sequence reaches of the session. */
export interface CloseHost {
  flushSaves(): Promise<void>;
  /** Queues a save of the live data with a snapshot. */
  retrySave(): void;
  redraw(): void;
}

/** Ends as the operation ends, or fails when the limit passes first. */
export function withTimeout<T>(operation: Promise<T>, limitMs = 8000): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(SAVE_TIMEOUT_MESSAGE)), limitMs);
    operation.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (reason: unknown) => {
        clearTimeout(timer);
        reject(reason);
      },
    );
  });
}

/** Runs the flush with the default limit, then the close. */
export async function flushThenClose(flush: () => Promise<void>, close: () => Promise<void>): Promise<void> {
  await withTimeout(flush());
  await close();
}

export class CloseSequence {
  private running = false;
  private error = "";

  constructor(
    private readonly ops: CloseOperations,
    private readonly host: CloseHost,
  ) {}

  get closing(): boolean {
    return this.running;
  }

  get closingError(): string {
    return this.error;
  }

  requestClose = async (retry = false): Promise<void> => {
    if (this.running) return;
    this.running = true;
    this.error = "";
    this.host.redraw();
    try {
      if (retry) this.host.retrySave();
      await flushThenClose(this.host.flushSaves, this.closeWindow);
    } catch (failure) {
      this.error = errorText(failure);
    } finally {
      this.running = false;
      this.host.redraw();
    }
  };

  /** Saves the placement (a failure is only logged) and destroys the window. */
  closeWindow = async (): Promise<void> => {
    try {
      await withTimeout(this.ops.saveWindowState(WINDOW_STATE_ALL), WINDOW_STATE_LIMIT_MS);
    } catch (failure) {
      console.error("Window state:", errorText(failure));
    }
    await this.ops.destroyWindow();
  };

  /** "Close without saving": no flush. */
  closeWithoutSaving = async (): Promise<void> => {
    try {
      await this.closeWindow();
    } catch (failure) {
      this.error = errorText(failure);
      this.host.redraw();
    }
  };

  cancelClose = (): void => {
    this.error = "";
    this.host.redraw();
  };
}
