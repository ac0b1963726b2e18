// Undo and redo over copies of the planner data. Every value is copied on the way in
// and out, so later edits of the live data never reach a stored step; the steps share
// the copies of their unchanged parts (see StepCopier), and hand out whole copies.
import { StepCopier } from "./stepCopier";

export const UNDO_DEPTH = 100;

// Step tokens are unique across histories, so a token kept from a replaced history never matches.
let lastStep = 0;

export class UndoHistory<T> {
  present: T;
  /** Earlier values, oldest first. */
  past: T[] = [];
  /** Undone values, the next to redo last. */
  future: T[] = [];
  /** Names the step now present; it moves with undo and redo, a new step gets a new one. */
  presentStep = ++lastStep;
  private pastSteps: number[] = [];
  private futureSteps: number[] = [];
  private readonly copier = new StepCopier();

  constructor(value: T) {
    this.present = this.copier.copy(value);
  }

  set(next: T): void {
    // The present is this history's own copy and leaves it only as a copy, so it needs no second one.
    this.past.push(this.present);
    this.pastSteps.push(this.presentStep);
    if (this.past.length > UNDO_DEPTH) {
      this.past.shift();
      this.pastSteps.shift();
    }
    this.present = this.copier.copy(next);
    this.presentStep = ++lastStep;
    this.future = [];
    this.futureSteps = [];
  }

  /** Replaces the present value without adding a step. */
  replacePresent(value: T): void {
    this.present = this.copier.copy(value);
  }

  undo(): T {
    const taken = this.past.pop();
    if (taken !== undefined) {
      this.future.push(this.present);
      this.futureSteps.push(this.presentStep);
      this.present = taken;
      this.presentStep = this.pastSteps.pop() ?? ++lastStep;
    }
    return structuredClone(this.present);
  }

  redo(): T {
    const taken = this.future.pop();
    if (taken !== undefined) {
      this.past.push(this.present);
      this.pastSteps.push(this.presentStep);
      this.present = taken;
      this.presentStep = this.futureSteps.pop() ?? ++lastStep;
    }
    return structuredClone(this.present);
  }
}
