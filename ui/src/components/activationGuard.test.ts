import { afterEach, describe, expect, it, vi } from "vitest";
import { ActivationGuard } from "./activationGuard";

describe("ActivationGuard", () => {
  it("allows backdrop clicks in a window that never lost the focus", () => {
    const guard = new ActivationGuard();
    expect(guard.allowBackdrop(0)).toBe(true);
    guard.update(true, 100);
    expect(guard.allowBackdrop(100)).toBe(true);
  });

  it("refuses while unfocused and for 250 ms after the focus returns", () => {
    const guard = new ActivationGuard();
    guard.update(false, 1000);
    expect(guard.allowBackdrop(1100)).toBe(false);
    guard.update(true, 2000);
    expect(guard.allowBackdrop(2249)).toBe(false);
    expect(guard.allowBackdrop(2250)).toBe(true);
  });

  it("restarts the block for a second focus signal while the activation is pending", () => {
    const guard = new ActivationGuard();
    guard.update(false, 0);
    guard.update(true, 1000); // window focus event
    guard.update(true, 1200); // host focus-changed event for the same activation
    expect(guard.allowBackdrop(1300)).toBe(false);
    expect(guard.allowBackdrop(1450)).toBe(true);
  });

  it.each([
    ["a backdrop click", (g: ActivationGuard) => g.allowBackdrop(1100)],
    ["a pointer-down inside a dialog", (g: ActivationGuard) => g.inside()],
  ])("stops restarting the block after %s", (_label, settle) => {
    const guard = new ActivationGuard();
    guard.update(false, 0);
    guard.update(true, 1000);
    settle(guard);
    guard.update(true, 5000);
    expect(guard.allowBackdrop(5000)).toBe(true);
  });
});

describe("installActivationGuard", () => {
  afterEach(() => {
    delete window.corvanelHost;
    vi.restoreAllMocks();
  });

  async function freshModule() {
    vi.resetModules();
    return import("./activationGuard");
  }

  it("follows the window's blur and focus events and installs only once", async () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const add = vi.spyOn(window, "addEventListener");
    const { activationGuard, installActivationGuard } = await freshModule();
    installActivationGuard();
    installActivationGuard();
    expect(add.mock.calls.filter(([type]) => type === "blur")).toHaveLength(1);
    window.dispatchEvent(new Event("blur"));
    expect(activationGuard.focused).toBe(false);
    window.dispatchEvent(new Event("focus"));
    expect(activationGuard.focused).toBe(true);
    expect(activationGuard.allowBackdrop()).toBe(false);
  });

  it("starts unfocused when the document lacks the focus", async () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(false);
    const { activationGuard, installActivationGuard } = await freshModule();
    installActivationGuard();
    expect(activationGuard.focused).toBe(false);
  });

  it("asks the desktop host and follows its focus-changed event", async () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    let focusChanged: ((payload: unknown) => void) | undefined;
    const invoke = vi.fn().mockResolvedValue(false);
    window.corvanelHost = {
      invoke,
      listen: (event, handler) => {
        if (event === "window:focus_changed") focusChanged = handler;
        return () => {};
      },
    };
    const { activationGuard, installActivationGuard } = await freshModule();
    installActivationGuard();
    expect(invoke).toHaveBeenCalledWith("window:is_focused", {});
    await vi.waitFor(() => expect(activationGuard.focused).toBe(false));
    focusChanged?.(true);
    expect(activationGuard.focused).toBe(true);
  });

  it("ignores failing host focus queries", async () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    window.corvanelHost = {
      invoke: vi.fn().mockRejectedValue(new Error("not allowed")),
      listen: () => {
        throw new Error("no events");
      },
    };
    const { activationGuard, installActivationGuard } = await freshModule();
    expect(() => installActivationGuard()).not.toThrow();
    await Promise.resolve();
    expect(activationGuard.focused).toBe(true);
  });
});
