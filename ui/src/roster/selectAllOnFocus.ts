// Selects an input's whole text when it takes the focus; WebKit may reset the selection
// right after focusing, so the selection is repeated on the next frame, unless the text has
// changed by then: a slow frame must not select what the user has begun to type.
import type { FocusEvent } from "react";

export function selectAllOnFocus(event: FocusEvent<HTMLInputElement> | { currentTarget: HTMLInputElement }): void {
  const input = event.currentTarget;
  const focusedText = input.value;
  input.select();
  requestAnimationFrame(() => {
    if (document.activeElement === input && input.value === focusedText) input.select();
  });
}
