import { afterEach, describe, expect, it, vi } from "vitest";

async function loadBridge() {
  vi.resetModules();
  return import("./bridge");
}

afterEach(() => {
  delete window.corvanelHost;
});

describe("host bridge", () => {
  it("runs as the browser preview when no host marked the page", async () => {
    const bridge = await loadBridge();
    expect(bridge.IS_DESKTOP).toBe(false);
    await expect(bridge.invokeHost("read_image", { name: "a.png" })).rejects.toThrow(/browser preview/);
    expect(() => bridge.listenHost("window:focus_changed", () => {})()).not.toThrow();
  });

  it("forwards commands and answers to the host", async () => {
    const invoke = vi.fn().mockResolvedValue("data:image/png;base64,AA==");
    window.corvanelHost = { invoke, listen: vi.fn() };
    const bridge = await loadBridge();
    expect(bridge.IS_DESKTOP).toBe(true);
    await expect(bridge.invokeHost<string>("read_image", { name: "a.png" })).resolves.toBe(
      "data:image/png;base64,AA==",
    );
    expect(invoke).toHaveBeenCalledWith("read_image", { name: "a.png" });
  });

  it.each([
    ["an Error", new Error("Image not found."), "Image not found."],
    ["plain text", "Disk full.", "Disk full."],
  ])("turns a host failure given as %s back into an Error with its text", async (_label, reason, text) => {
    window.corvanelHost = { invoke: vi.fn().mockRejectedValue(reason), listen: vi.fn() };
    const bridge = await loadBridge();
    const failure = await bridge.invokeHost("load_data").catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(Error);
    expect((failure as Error).message).toBe(text);
  });

  it("hands events to the handler and returns the host's unlisten", async () => {
    const unlisten = vi.fn();
    let registered: ((payload: unknown) => void) | undefined;
    window.corvanelHost = {
      invoke: vi.fn(),
      listen: (_event, handler) => {
        registered = handler;
        return unlisten;
      },
    };
    const bridge = await loadBridge();
    const handler = vi.fn();
    const stop = bridge.listenHost("window:focus_changed", handler);
    registered?.(true);
    expect(handler).toHaveBeenCalledWith(true);
    stop();
    expect(unlisten).toHaveBeenCalled();
  });
});
