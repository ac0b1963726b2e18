// Which elements of a dialog take the focus, and the Tab wrap-around between them.

const FOCUSABLE =
  "button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex='0']";

// The element a dialog focuses when it opens: the header's close button comes first.
const FIRST_CONTROL = "input, button, select, textarea";

export function focusableElements(container: HTMLElement): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(FOCUSABLE)).filter(
    (element) => element.closest("[hidden]") === null,
  );
}

export function focusFirstControl(container: HTMLElement): void {
  container.querySelector<HTMLElement>(FIRST_CONTROL)?.focus();
}

/** Keeps Tab and Shift+Tab inside the container; every other move is the browser's. */
export function trapTab(event: KeyboardEvent, container: HTMLElement): void {
  const items = focusableElements(container);
  if (items.length === 0) return;
  const first = items[0];
  const last = items[items.length - 1];
  const active = document.activeElement;
  let target: HTMLElement | null = null;
  if (event.shiftKey && active === first) target = last;
  else if (!event.shiftKey && active === last) target = first;
  // Focus left behind outside the dialog (on the page under it) is brought back in.
  else if (!(active instanceof Node) || !container.contains(active)) target = event.shiftKey ? last : first;
  if (!target) return;
  event.preventDefault();
  target.focus();
}
