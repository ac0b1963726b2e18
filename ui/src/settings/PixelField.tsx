// A labelled pixel field for one column setting, committed on leaving or Enter.
import { useEffect, useState, type KeyboardEvent } from "react";
import type { ColumnKind } from "../model/plannerData";
import { commitPixelText, digitsOnly, pixelRange } from "./pixelText";

export interface PixelFieldProps {
  label: string;
  kind: ColumnKind;
  value: number;
  onCommit(value: number): void;
}

export function PixelField({ label, kind, value, onCommit }: PixelFieldProps) {
  const [text, setText] = useState(String(value));
  // Follows the stored value when it changes from outside, e.g. "Reset columns".
  useEffect(() => setText(String(value)), [value]);

  const commit = () => {
    const result = commitPixelText(kind, text, value);
    setText(result.shown);
    if (result.value !== null) onCommit(result.value);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      commit();
    } else if (event.key === "Escape") {
      // Stopped here, so the dialog stays open.
      event.preventDefault();
      event.stopPropagation();
      setText(String(value));
    }
  };

  return (
    <label title={pixelRange(kind)}>
      {label}
      <span className="px-field">
        <input
          aria-label={label}
          inputMode="numeric"
          maxLength={3}
          value={text}
          onChange={(event) => setText(digitsOnly(event.target.value))}
          onBlur={commit}
          onKeyDown={onKeyDown}
        />
        <span>px</span>
      </span>
    </label>
  );
}
