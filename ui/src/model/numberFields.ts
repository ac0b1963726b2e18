// A level, goal level or Combat Power field as text: the text an edit starts from and the value
// a typed text stands for.
import { parseLevel, parsePower } from "./fieldParsers";
import type { Character } from "./plannerTypes";
import { formatPowerInput } from "./powerFormat";

export type NumberField = "level" | "goalLevel" | "power";

/** Empty for no value; Combat Power grouped with commas as the power field shows it. */
export function numberFieldText(field: NumberField, value: number | null): string {
  if (value === null) return "";
  return field === "power" ? formatPowerInput(String(value)) : String(value);
}

/** The field's value for the typed text; throws the parser's message. */
export function parseNumberField(field: NumberField, text: string): number | null {
  return field === "power" ? parsePower(text) : parseLevel(text);
}

/** A field's typed text, as an in-place edit holds it. */
export interface NumberEdit {
  field: NumberField;
  text: string;
}

/** The character with the edited field parsed from its text; throws the parser's message. */
export function editedCharacter(character: Character, edit: NumberEdit): Character {
  return { ...character, [edit.field]: parseNumberField(edit.field, edit.text) };
}
