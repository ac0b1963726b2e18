// Selects an input's whole text when it takes the focus; WebKit may reset the selection
// right after focusing, so the selection is repeated on the next frame.
import type { FocusEvent } from "react";

export function selectAllOnFocus(event: FocusEvent<HTMLInputElement> | { currentTarget: HTMLInputElement }): void {
  const input = event.currentTarget;
  input.select();
  requestAnimationFrame(() => {
    if (document.activeElement === input) input.select();
  });
}
