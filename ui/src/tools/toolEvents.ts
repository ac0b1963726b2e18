// The window event that keeps one page tool open at a time.
export const TOOL_OPEN_EVENT = "cv.tool.open";

export function announceToolOpen(name: string): void {
  window.dispatchEvent(new CustomEvent<string>(TOOL_OPEN_EVENT, { detail: name }));
}

/** Calls `onOther` whenever a tool other than `name` opens; answers the unsubscribe. */
export function onOtherToolOpen(name: string, onOther: () => void): () => void {
  const listener = (event: Event) => {
    if ((event as CustomEvent<unknown>).detail !== name) onOther();
  };
  window.addEventListener(TOOL_OPEN_EVENT, listener);
  return () => window.removeEventListener(TOOL_OPEN_EVENT, listener);
}
