// Runs a callback once the browser has painted what the current task changed, so that work
// which can wait (a save) does not hold back the frame that shows an edit.

/**
 * A hidden window draws no frames and never runs frame callbacks, so the callback also
 * runs after this long without a frame.
 */
export const PAINT_WAIT_LIMIT_MS = 100;

/** Schedules `run`; the answer cancels it. */
export function afterNextPaint(run: () => void): () => void {
  // Taken now: a test environment may be torn down before a late timer fires.
  const requestFrame = typeof requestAnimationFrame === "function" ? requestAnimationFrame.bind(globalThis) : undefined;
  const cancelFrame = typeof cancelAnimationFrame === "function" ? cancelAnimationFrame.bind(globalThis) : undefined;
  let pending = true;
  let frame: number | undefined;
  let afterFrame: ReturnType<typeof setTimeout> | undefined;
  const cancel = () => {
    pending = false;
    if (frame !== undefined) cancelFrame?.(frame);
    clearTimeout(afterFrame);
    clearTimeout(limit);
  };
  const fire = () => {
    if (!pending) return;
    cancel();
    run();
  };
  const limit = setTimeout(fire, PAINT_WAIT_LIMIT_MS);
  // A task queued from a frame callback runs only after that frame has been painted.
  if (requestFrame) {
    frame = requestFrame(() => {
      frame = undefined;
      afterFrame = setTimeout(fire, 0);
    });
  }
  return cancel;
}
