// One value of a card: a focusable text that starts an edit, or its editor while editing.
import type { KeyboardEvent } from "react";
import { PowerInput } from "../components/PowerInput";
import { formatPower } from "../model/formatPower";
import type { NumberField } from "../model/numberFields";
import { selectAllOnFocus } from "../roster/selectAllOnFocus";
import { CARD_FIELD_LABELS } from "./cardFields";

interface CardValueProps {
  field: NumberField;
  value: number | null;
  characterName: string;
  /** The text being typed, or null when this value is not being edited. */
  editText: string | null;
  onStart(): void;
  onChange(text: string): void;
  onCommit(): void;
  onCancel(): void;
}

export function CardValue({
  field,
  value,
  characterName,
  editText,
  onStart,
  onChange,
  onCommit,
  onCancel,
}: CardValueProps) {
  const label = `Edit ${CARD_FIELD_LABELS[field]} for ${characterName}`;

  if (editText === null) {
    const onKeyDown = (event: KeyboardEvent<HTMLSpanElement>) => {
      if (event.key === "Enter" || event.key === "F2") {
        event.preventDefault();
        onStart();
      }
    };
    let shown;
    if (value === null) shown = <span className="muted">{field === "level" ? "Planned" : "—"}</span>;
    else shown = field === "power" ? formatPower(value) : String(value);
    return (
      <span
        className="editable numeric"
        role="button"
        tabIndex={0}
        title="Double-click to edit"
        aria-label={label}
        onDoubleClick={onStart}
        onKeyDown={onKeyDown}
      >
        {shown}
      </span>
    );
  }

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      onCommit();
    } else if (event.key === "Escape") {
      // The edit swallows its Escape: nothing outside reacts to it.
      event.preventDefault();
      event.stopPropagation();
      onCancel();
    }
  };
  if (field === "power") {
    return (
      <PowerInput
        aria-label={label}
        value={editText}
        onValueChange={onChange}
        autoFocus
        onFocus={selectAllOnFocus}
        onBlur={onCommit}
        onKeyDown={onKeyDown}
      />
    );
  }
  return (
    <input
      className="level-input"
      aria-label={label}
      inputMode="numeric"
      maxLength={3}
      value={editText}
      onChange={(event) => onChange(event.currentTarget.value)}
      autoFocus
      onFocus={selectAllOnFocus}
      onBlur={onCommit}
      onKeyDown={onKeyDown}
    />
  );
}
