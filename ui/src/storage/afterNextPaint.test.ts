import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { afterNextPaint, PAINT_WAIT_LIMIT_MS } from "./afterNextPaint";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("afterNextPaint", () => {
  it("runs in the task after the next frame, once", () => {
    const run = vi.fn();
    afterNextPaint(run);
    vi.advanceTimersByTime(0);
    expect(run).not.toHaveBeenCalled();
    vi.advanceTimersToNextFrame();
    expect(run).not.toHaveBeenCalled(); // the frame is still being drawn
    vi.advanceTimersByTime(1); // a timer queued inside a tick counts from 1 ms on fake clocks
    expect(run).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(PAINT_WAIT_LIMIT_MS);
    expect(run).toHaveBeenCalledOnce();
  });

  it.each([
    ["draws no frames (a hidden window)", () => 0],
    ["has no frame callbacks", undefined],
  ])("runs after the limit in a page that %s", (_label, stub) => {
    vi.stubGlobal("requestAnimationFrame", stub);
    const run = vi.fn();
    afterNextPaint(run);
    vi.advanceTimersByTime(PAINT_WAIT_LIMIT_MS - 1);
    expect(run).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(run).toHaveBeenCalledOnce();
  });

  it("never runs once cancelled, before or after the frame", () => {
    const early = vi.fn();
    const late = vi.fn();
    afterNextPaint(early)();
    const cancelLate = afterNextPaint(late);
    vi.advanceTimersToNextFrame();
    cancelLate();
    vi.advanceTimersByTime(PAINT_WAIT_LIMIT_MS);
    expect(early).not.toHaveBeenCalled();
    expect(late).not.toHaveBeenCalled();
  });

  it("still runs when the page's frame functions are gone by the time its limit fires", () => {
    vi.stubGlobal("requestAnimationFrame", () => 1); // a frame that never comes
    const run = vi.fn();
    afterNextPaint(run);
    vi.stubGlobal("cancelAnimationFrame", undefined);
    expect(() => vi.advanceTimersByTime(PAINT_WAIT_LIMIT_MS)).not.toThrow();
    expect(run).toHaveBeenCalledOnce();
  });
});
