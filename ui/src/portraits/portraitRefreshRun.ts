// The shell's side of the refresh run: starting and stopping it, its state for the page tools,
// and applying each new portrait to the live data as part of one undo step.
import type { Character, ImageReference, PlannerData } from "../model/plannerData";
import { plainErrorText } from "../host/errorText";
import {
  emptyRefreshResult,
  refreshPortraits,
  REFRESH_DELAY_MS,
  type PortraitLookup,
  type RefreshState,
} from "./portraitRefresh";

export const DESKTOP_ONLY = "Available in the desktop app only.";

/** What the run needs of the planner session. */
export interface RefreshSession {
  readonly currentData: PlannerData;
  /** One undoable step, saved at once with a snapshot. */
  commit(data: PlannerData): void;
  /** The token of the undo step now present; commits, undos and redos change it. */
  presentStep(): number;
  /** Replaces the present step's data and saves it at once, quietly. */
  foldIntoPresent(data: PlannerData): void;
}

export class PortraitRefreshRun {
  private state: RefreshState = { phase: "idle" };
  private running = false;
  private cancelled = false;
  /** The undo step this run made, while it has made one. */
  private runStep: number | null = null;
  private readonly listeners = new Set<() => void>();

  constructor(
    private readonly session: RefreshSession,
    private readonly lookup: PortraitLookup,
    private readonly desktop: boolean,
  ) {}

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getState = (): RefreshState => this.state;

  private setState(state: RefreshState): void {
    this.state = state;
    for (const listener of this.listeners) listener();
  }

  get isRunning(): boolean {
    return this.running;
  }

  dismiss = (): void => this.setState({ phase: "idle" });

  /** Starts a run, or asks the running one to stop. */
  toggle = async (): Promise<void> => {
    if (this.running) {
      this.cancelled = true;
      if (this.state.phase === "running") this.setState({ ...this.state, stopping: true });
      return;
    }
    if (!this.desktop) {
      this.setState({ phase: "done", result: emptyRefreshResult(DESKTOP_ONLY) });
      return;
    }
    this.running = true;
    this.cancelled = false;
    this.runStep = null;
    this.setState({ phase: "running", done: 0, total: 0, name: "", stopping: false });
    try {
      const { result } = await refreshPortraits(this.session.currentData.characters, this.lookup, {
        cancelled: () => this.cancelled,
        progress: (done, total, name) => {
          const stopping = this.state.phase === "running" && this.state.stopping;
          this.setState({ phase: "running", done, total, name, stopping });
        },
        delay: REFRESH_DELAY_MS,
        onUpdate: this.apply,
      });
      this.setState({ phase: "done", result });
    } catch (failure) {
      this.setState({ phase: "done", result: emptyRefreshResult(plainErrorText(failure)) });
    } finally {
      this.running = false;
    }
  };

  /** Applies one new portrait to the live data; false when the character went another way meanwhile. */
  apply = (before: Character, reference: ImageReference): boolean => {
    const live = this.session.currentData;
    const index = live.characters.findIndex((character) => character.id === before.id);
    const now = live.characters[index];
    if (!now || now.portrait !== before.portrait || now.portraitSource === "manual") return false;
    const next = structuredClone(live);
    next.characters[index] = { ...next.characters[index], portrait: reference, portraitSource: "rankings" };
    // Joins the run's own step only while that step is still the present one: after an undo and
    // an edit of the user's, or at the history's depth limit, the past may be as long as before.
    if (this.runStep !== null && this.runStep === this.session.presentStep()) {
      this.session.foldIntoPresent(next);
    } else {
      this.session.commit(next);
      this.runStep = this.session.presentStep();
    }
    return true;
  };
}
