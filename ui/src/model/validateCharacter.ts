// The rules one roster entry must meet, in the order in which their messages win.
import { parseLevel, parsePower } from "./fieldParsers";
import { CLASS_TABLE, nameKey } from "./legionRules";
import { isObject, isText, own } from "./plannerMeasure";
import type { Character } from "./plannerTypes";

const MAX_NAME_UNITS = 80;
const CLASS_NAMES: ReadonlySet<string> = new Set(CLASS_TABLE.map((entry) => entry.name));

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
 * Throws the first failing message. The roster may hold the character itself (skipped by id). During a
 * load it also holds later entries not checked yet, so entries that are no object or have no text name
 * are passed over here and refused when their own turn comes.
 */
export function validateCharacter(character: Character, roster: readonly Character[]): void {
  const { name } = character;
  if (name.trim() === "" || name.length > MAX_NAME_UNITS) {
    throw new Error("Name is required (maximum 80 characters).");
  }
  const key = nameKey(name);
  for (const other of roster as readonly unknown[]) {
    if (!isObject(other)) continue;
    const otherName = own(other, "name");
    if (!isText(otherName) || own(other, "id") === character.id) continue;
    if (nameKey(otherName) === key) throw new Error("A character with that name already exists.");
  }
  if (!CLASS_NAMES.has(character.className)) throw new Error("Choose a recognized class.");
  const record = character as unknown as Record<string, unknown>;
  parseLevel(fieldText(own(record, "level")));
  parseLevel(fieldText(own(record, "goalLevel")));
  parsePower(fieldText(own(record, "power")));
}
