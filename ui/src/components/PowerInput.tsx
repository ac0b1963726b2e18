// The Combat Power text field: grouped digits while typing, with the caret kept in place.
import { useLayoutEffect, useRef, type ChangeEvent, type InputHTMLAttributes, type KeyboardEvent } from "react";
import { editAroundComma, editFromRaw, type PowerEdit } from "../model/powerFormat";

export interface PowerInputProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  "value" | "onChange" | "type" | "inputMode"
> {
  /** A Combat Power text: empty, or grouped digits such as "39,353,173". */
  value: string;
  onValueChange: (value: string) => void;
}

export function PowerInput({ value, onValueChange, onKeyDown, className, ...rest }: PowerInputProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const pendingCaret = useRef<number | null>(null);

  const applyCaret = () => {
    const input = inputRef.current;
    const caret = pendingCaret.current;
    pendingCaret.current = null;
    if (input && caret !== null && document.activeElement === input) input.setSelectionRange(caret, caret);
  };

  // Placed after the new text is laid out and before it is painted.
  useLayoutEffect(applyCaret, [value]);

  const commit = (edit: PowerEdit) => {
    pendingCaret.current = edit.caret;
    // An unchanged value renders nothing, so the layout effect would never run.
    if (edit.value === value) requestAnimationFrame(applyCaret);
    onValueChange(edit.value);
  };

  const onChange = (event: ChangeEvent<HTMLInputElement>) => {
    const raw = event.currentTarget.value;
    commit(editFromRaw(raw, event.currentTarget.selectionStart ?? raw.length));
  };

  const onOwnKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const { selectionStart, selectionEnd } = event.currentTarget;
    if (selectionStart !== null && selectionStart === selectionEnd) {
      const edit = editAroundComma(value, selectionStart, event.key);
      if (edit) {
        event.preventDefault();
        commit(edit);
      }
    }
    onKeyDown?.(event);
  };

  return (
    <input
      {...rest}
      ref={inputRef}
      type="text"
      inputMode="numeric"
      className={className ? `power-input ${className}` : "power-input"}
      value={value}
      onChange={onChange}
      onKeyDown={onOwnKeyDown}
    />
  );
}
