// The open dialogs, bottom to top, behind one document key listener; and the page's own
// document key listeners, which hear a key after the dialogs while one is open.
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

const pageHandlers = new Set<(event: KeyboardEvent) => void>();

function dispatchToTop(event: KeyboardEvent): void {
  stack[stack.length - 1]?.onKeyDown(event);
  // A key the dialog's own fields stopped never gets here; one that reached the document (the
  // Escape that closes the dialog among them) goes on to the page behind it.
  for (const handler of [...pageHandlers]) handler(event);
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
 * A document key listener of the page behind the dialogs, in the capture phase. While a dialog is
 * open the page hears a key only once it has reached the document and the top dialog has had it,
 * so a key that a field inside the dialog handled and stopped goes no further.
 */
export function onPageKeyDown(handler: (event: KeyboardEvent) => void): () => void {
  const listener = (event: KeyboardEvent) => {
    if (stack.length === 0) handler(event);
  };
  pageHandlers.add(handler);
  document.addEventListener("keydown", listener, true);
  return () => {
    pageHandlers.delete(handler);
    document.removeEventListener("keydown", listener, true);
  };
}
