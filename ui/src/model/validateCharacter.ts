// The rules one roster entry must meet, in the order in which their messages win.
import { nameKey } from "./characterOrder";
import { CLASS_NAMES } from "./classTable";
import { parseLevel, parsePower } from "./fieldParsers";
import { isText, own } from "./jsonGuards";
import type { Character } from "./plannerTypes";

export const MAX_NAME_UNITS = 80;

/**
 * A stored number as the text a user would have typed: null as blank, a number in its shortest
 * decimal form. Anything else (absent, a text, a boolean) becomes a text that neither parser accepts.
 */
function fieldText(value: unknown): string {
  if (value === null) return "";
  if (typeof value === "number") return String(value);
  return "-";
}

/**
 * Ids of the roster's entries by name key. During a load the roster also holds later entries not
 * checked yet: those that are no object or have no text name are passed over here and refused when
 * their own turn comes.
 */
export function rosterNameIndex(roster: readonly unknown[]): Map<string, Set<unknown>> {
  const index = new Map<string, Set<unknown>>();
  for (const entry of roster) {
    const name = own(entry, "name");
    if (!isText(name)) continue;
    const key = nameKey(name);
    const ids = index.get(key) ?? new Set<unknown>();
    ids.add(own(entry, "id"));
    index.set(key, ids);
  }
  return index;
}

/** Throws the first failing message; `index` is the roster's `rosterNameIndex`, built once per roster. */
export function checkCharacter(character: Character, index: ReadonlyMap<string, ReadonlySet<unknown>>): void {
  const { name } = character;
  if (name.trim() === "" || name.length > MAX_NAME_UNITS) {
    throw new Error("Name is required (maximum 80 characters).");
  }
  // The roster may hold the character itself, which is skipped by its id.
  const ids = index.get(nameKey(name));
  if (ids && (ids.size > 1 || !ids.has(character.id))) {
    throw new Error("A character with that name already exists.");
  }
  if (!CLASS_NAMES.has(character.className)) throw new Error("Choose a recognized class.");
  const record = character as unknown as Record<string, unknown>;
  parseLevel(fieldText(own(record, "level")));
  parseLevel(fieldText(own(record, "goalLevel")));
  parsePower(fieldText(own(record, "power")));
}

/** Throws the first failing message for a character that is to be part of the roster. */
export function validateCharacter(character: Character, roster: readonly Character[]): void {
  checkCharacter(character, rosterNameIndex(roster));
}
