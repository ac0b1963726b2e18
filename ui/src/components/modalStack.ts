// The open dialogs, bottom to top, behind one document key listener; and the page's own
// document key listeners, which hear nothing while a dialog is open.
//
// Only the topmost dialog may handle Escape and the Tab trap: with one listener per
// dialog, closing the top one re-renders between listeners and the dialog under it
// would see itself on top and close as well, losing its unsaved work.

export interface ModalEntry {
  /** The dialog this one was opened from (rendered inside), if any. */
  readonly parent: ModalEntry | null;
  onKeyDown(event: KeyboardEvent): void;
}

const stack: ModalEntry[] = [];

function descendsFrom(entry: ModalEntry, ancestor: ModalEntry): boolean {
  for (let p = entry.parent; p; p = p.parent) if (p === ancestor) return true;
  return false;
}

function dispatchToTop(event: KeyboardEvent): void {
  stack[stack.length - 1]?.onKeyDown(event);
}

export function pushModal(entry: ModalEntry): void {
  // Effects run children first, so a dialog rendered inside another may register before
  // its parent; the parent then goes below the dialogs opened from it.
  const firstChild = stack.findIndex((other) => descendsFrom(other, entry));
  if (firstChild === -1) stack.push(entry);
  else stack.splice(firstChild, 0, entry);
  if (stack.length === 1) document.addEventListener("keydown", dispatchToTop);
}

export function removeModal(entry: ModalEntry): void {
  const index = stack.indexOf(entry);
  if (index === -1) return;
  stack.splice(index, 1);
  if (stack.length === 0) document.removeEventListener("keydown", dispatchToTop);
}

/**
 * A document key listener of the page behind the dialogs. While a dialog is open its keys are
 * the dialog's: a capture-phase listener of the page would otherwise see them before the
 * dialog's own fields could stop them.
 */
export function onPageKeyDown(handler: (event: KeyboardEvent) => void, capture = false): () => void {
  const listener = (event: KeyboardEvent) => {
    if (stack.length === 0) handler(event);
  };
  document.addEventListener("keydown", listener, capture);
  return () => document.removeEventListener("keydown", listener, capture);
}
