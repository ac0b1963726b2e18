// The labels of the card's editable fields.
import type { NumberField } from "../model/numberFields";

export const CARD_FIELD_LABELS: Readonly<Record<NumberField, string>> = {
  level: "Level",
  goalLevel: "Goal",
  power: "CP",
};
