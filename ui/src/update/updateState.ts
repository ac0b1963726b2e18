// What the shell and the settings dialog know about updates in this run.

export type UpdateState =
  | { phase: "idle" }
  | { phase: "checking" }
  | { phase: "current" }
  | { phase: "available"; version: string; notes: string }
  | { phase: "downloading"; version: string; percent: number | null }
  | { phase: "error"; message: string };

export const IDLE_UPDATE: UpdateState = Object.freeze({ phase: "idle" });
