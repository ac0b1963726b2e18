// The card's editable fields: labels and the character an edit makes.
import { parseNumberField, type NumberField } from "../model/numberFields";
import type { Character } from "../model/plannerData";

export type CardField = NumberField;

export const CARD_FIELD_LABELS: Readonly<Record<CardField, string>> = {
  level: "Level",
  goalLevel: "Goal",
  power: "CP",
};

export interface CardEdit {
  field: CardField;
  text: string;
}

/** The character with the edited field parsed from its text; throws the parser's message. */
export function editedCharacter(character: Character, edit: CardEdit): Character {
  return { ...character, [edit.field]: parseNumberField(edit.field, edit.text) };
}
