// The state of an in-place edit that commits at most once. Enter ends the edit before the editor
// is removed; the blur that the removal may cause then finds no edit in progress.
import { useMemo, useRef, useState } from "react";

export interface CommitOnceEdit<T extends { text: string }> {
  /** The edit in progress as drawn, or null. */
  edit: T | null;
  /** True while an edit runs, also before the view has redrawn. */
  editing(): boolean;
  start(edit: T): void;
  /** The typed text, while an edit runs. */
  change(text: string): void;
  cancel(): void;
  /** Ends the edit and gives it for its commit; null when none runs (ended already). */
  finish(): T | null;
}

export function useCommitOnceEdit<T extends { text: string }>(): CommitOnceEdit<T> {
  const [edit, setEditState] = useState<T | null>(null);
  const editRef = useRef<T | null>(null);
  // Made once, so the handlers stay the same across draws.
  const controls = useMemo(() => {
    const set = (next: T | null) => {
      editRef.current = next;
      setEditState(next);
    };
    return {
      editing: () => editRef.current !== null,
      start: (next: T) => set(next),
      change: (text: string) => {
        if (editRef.current) set({ ...editRef.current, text });
      },
      cancel: () => {
        if (editRef.current) set(null);
      },
      finish: () => {
        const pending = editRef.current;
        if (pending) set(null);
        return pending;
      },
    };
  }, []);
  return { edit, ...controls };
}
