import { describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import { defaultPlannerData, type Settings } from "../model/plannerData";
import { makeCompactReturn, makeCompactToggle, type CompactWindowOps } from "./compactToggle";

function fakeSession(compact = false) {
  const session = {
    currentData: defaultPlannerData(),
    patchSettings: vi.fn((patch: Partial<Settings>) => Object.assign(session.currentData.settings, patch)),
    showError: vi.fn(),
  };
  session.currentData.settings.compact = compact;
  return session;
}

const normal = { width: 1540, height: 950, maximized: true };

describe("toggleCompact", () => {
  it("remembers the normal window on entering and gives it back on leaving", async () => {
    const session = fakeSession();
    const ops: CompactWindowOps = {
      enterCompactWindow: vi.fn(async () => normal),
      leaveCompactWindow: vi.fn(async () => {}),
    };
    const toggle = makeCompactToggle(session, ops);
    await toggle(true);
    expect(ops.enterCompactWindow).toHaveBeenCalledWith(true);
    expect(session.currentData.settings).toMatchObject({ compact: true, normalWindow: normal });
    await toggle(false);
    expect(ops.leaveCompactWindow).toHaveBeenCalledWith(normal);
    expect(session.currentData.settings).toMatchObject({ compact: false, normalWindow: null });
  });

  it("does nothing for the mode in force or while a switch runs, and sends no deselect then", async () => {
    const session = fakeSession();
    let finish = () => {};
    const ops: CompactWindowOps = {
      enterCompactWindow: vi.fn(() => new Promise<null>((resolve) => (finish = () => resolve(null)))),
      leaveCompactWindow: vi.fn(async () => {}),
    };
    const deselect = vi.fn();
    window.addEventListener("cv.deselect", deselect);
    const toggle = makeCompactToggle(session, ops);
    await toggle(false);
    const first = toggle(true);
    await toggle(true);
    finish();
    await first;
    window.removeEventListener("cv.deselect", deselect);
    expect(ops.enterCompactWindow).toHaveBeenCalledOnce();
    expect(deselect).toHaveBeenCalledOnce();
  });

  it.each([
    [true, { compact: true, normalWindow: normal }],
    [false, { compact: false, normalWindow: null }],
  ])("changes the mode to %s even when the window refuses", async (wanted, settings) => {
    const session = fakeSession(!wanted);
    session.currentData.settings.normalWindow = normal;
    const ops: CompactWindowOps = {
      enterCompactWindow: vi.fn(async () => {
        throw new Error("No monitor is available.");
      }),
      leaveCompactWindow: vi.fn(async () => {
        throw new HostError("not allowed");
      }),
    };
    await makeCompactToggle(session, ops)(wanted);
    expect(session.currentData.settings).toMatchObject(settings);
    expect(session.showError).toHaveBeenCalledWith(
      wanted ? "Window size: Error: No monitor is available." : "Window size: not allowed",
    );
  });
});

describe("the start-up return to the compact window", () => {
  it("shrinks once without remembering and patches nothing", async () => {
    const session = fakeSession(true);
    const ops: CompactWindowOps = { enterCompactWindow: vi.fn(async () => null), leaveCompactWindow: vi.fn() };
    const back = makeCompactReturn(session, ops);
    back();
    back();
    expect(ops.enterCompactWindow).toHaveBeenCalledExactlyOnceWith(false);
    expect(session.patchSettings).not.toHaveBeenCalled();
  });
});
