// Sets or clears the Legion rank chosen by hand; one undoable step.
import type { ActionOps } from "./actionOps";

export function setRankOverride(ops: ActionOps, value: number | null): void {
  ops.mutate((draft) => {
    draft.rankOverride = value;
  });
}
