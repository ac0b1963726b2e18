// The card's editable fields: labels, display texts and the edit they start from.
import { formatPowerInput } from "../components/PowerInput";
import { parseLevel, parsePower, type Character } from "../model/plannerData";

export type CardField = "level" | "goalLevel" | "power";

export const CARD_FIELD_LABELS: Readonly<Record<CardField, string>> = { level: "Level", goalLevel: "Goal", power: "CP" };

export interface CardEdit {
  field: CardField;
  text: string;
}

export function startText(character: Character, field: CardField): string {
  const value = character[field];
  if (value === null) return "";
  return field === "power" ? formatPowerInput(String(value)) : String(value);
}

/** The character with the edited field parsed from its text; throws the parser's message. */
export function editedCharacter(character: Character, edit: CardEdit): Character {
  const value = edit.field === "power" ? parsePower(edit.text) : parseLevel(edit.text);
  return { ...character, [edit.field]: value };
}
