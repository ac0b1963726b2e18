// Moves a Current Focus character onto another's place (the manual order); one undoable step.
import type { PlannerData } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";

/** Moves an id to the place the target had, so a drop further down lands after the target. */
export function moveFocusId(draft: PlannerData, movedId: string, targetId: string): void {
  const from = draft.focus.indexOf(movedId);
  const to = draft.focus.indexOf(targetId);
  if (from < 0 || to < 0) return;
  draft.focus.splice(from, 1);
  draft.focus.splice(to, 0, movedId);
}

export function reorderFocus(ops: ActionOps, movedId: string, targetId: string): void {
  ops.mutate((draft) => moveFocusId(draft, movedId, targetId));
}
