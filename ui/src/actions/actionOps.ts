// What an edit reaches of the session: its mutate, the live data and the yes/no question.
import type { DataChange, PlannerData } from "../model/plannerTypes";

export interface ActionOps {
  /** Applies the change to a copy of the live data and commits it; undoable unless told otherwise. */
  mutate(change: DataChange, undoable?: boolean): void;
  /** The live data, also before the view has redrawn. */
  currentData(): PlannerData;
  /** Asks the user a yes/no question. */
  confirm(message: string): Promise<boolean>;
}
