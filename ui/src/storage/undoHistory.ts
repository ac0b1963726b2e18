// Undo and redo over whole copies of the planner data. Every value is copied on
// the way in and out, so later edits of the live data never reach a stored step.

export const UNDO_DEPTH = 100;

export class UndoHistory<T> {
  present: T;
  /** Earlier values, oldest first. */
  past: T[] = [];
  /** Undone values, the next to redo last. */
  future: T[] = [];

  constructor(value: T) {
    this.present = structuredClone(value);
  }

  set(next: T): void {
    // The present is this history's own copy and leaves it only as a copy, so it needs no second one.
    this.past.push(this.present);
    if (this.past.length > UNDO_DEPTH) this.past.shift();
    this.present = structuredClone(next);
    this.future = [];
  }

  /** Replaces the present value without adding a step. */
  replacePresent(value: T): void {
    this.present = structuredClone(value);
  }

  undo(): T {
    const taken = this.past.pop();
    if (taken !== undefined) {
      this.future.push(this.present);
      this.present = taken;
    }
    return structuredClone(this.present);
  }

  redo(): T {
    const taken = this.future.pop();
    if (taken !== undefined) {
      this.past.push(this.present);
      this.present = taken;
    }
    return structuredClone(this.present);
  }
}
