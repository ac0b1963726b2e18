// Puts a character into Current Focus, at its end, or takes it out; one undoable step.
import type { PlannerData } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";

export function toggleFocusId(draft: PlannerData, id: string): void {
  const index = draft.focus.indexOf(id);
  if (index >= 0) draft.focus.splice(index, 1);
  else draft.focus.push(id);
}

export function toggleFocus(ops: ActionOps, id: string): void {
  ops.mutate((draft) => toggleFocusId(draft, id));
}
