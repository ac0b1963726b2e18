// The undo history's copies of plain data (what JSON holds). An edit's value shares its unchanged
// parts with the value before it, so a copy reuses the copy made of the same object last time while
// that object still equals it: an edit of one character copies that character, not the roster.
// Copies are shared between steps and so are never changed; the top object is always new.
import { setOwn } from "../model/jsonGuards";

type Plain = Record<string, unknown> | unknown[];

function isPlain(value: unknown): value is Plain {
  return typeof value === "object" && value !== null;
}

function sameData(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (!isPlain(a) || !isPlain(b) || Array.isArray(a) !== Array.isArray(b)) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  const other = b as Record<string, unknown>;
  return keys.every((key) => Object.hasOwn(other, key) && sameData((a as Record<string, unknown>)[key], other[key]));
}

export class StepCopier {
  private readonly copies = new WeakMap<object, Plain>();

  copy<T>(value: T): T {
    return this.copyOf(value, true) as T;
  }

  private copyOf(value: unknown, top: boolean): unknown {
    if (!isPlain(value)) return value;
    const known = top ? undefined : this.copies.get(value);
    if (known !== undefined && sameData(value, known)) return known;
    let made: Plain;
    if (Array.isArray(value)) made = value.map((item) => this.copyOf(item, false));
    else {
      const entries: Record<string, unknown> = {};
      for (const key of Object.keys(value)) setOwn(entries, key, this.copyOf(value[key], false));
      made = entries;
    }
    if (!top) this.copies.set(value, made);
    return made;
  }
}
