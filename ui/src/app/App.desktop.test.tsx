// The desktop paths of the shell against a fake host: showing the window and the close sequence.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { App } from "./App";
import { desktopSession, fakeHost } from "./desktopTestHarness";

let frames: FrameRequestCallback[] = [];
const runFrame = () => act(() => frames.splice(0).forEach((frame) => frame(0)));
/** Draws the pending frame and lets a save that waited for it go. */
const paint = async () => {
  runFrame();
  await act(() => vi.advanceTimersByTimeAsync(0));
};

beforeEach(() => {
  // Timers only: the frames are the test's own.
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
  frames = [];
  vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => frames.push(callback));
  vi.spyOn(window, "cancelAnimationFrame").mockImplementation(() => (frames = []));
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete window.corvanelHost;
});

describe("showing the window", () => {
  it("shows, then focuses, two frames after the first load", async () => {
    const host = fakeHost();
    render(<App session={desktopSession()} desktop />);
    await act(async () => {});
    runFrame();
    expect(host.commands()).not.toContain("window:show");
    runFrame();
    await act(async () => {});
    expect(host.commands().filter((name) => name.startsWith("window:s"))).toEqual(["window:show", "window:set_focus"]);
  });

  it("shows at once when the hidden web view draws no frames", async () => {
    const host = fakeHost();
    vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    render(<App session={desktopSession()} desktop />);
    await act(async () => {});
    expect(frames).toEqual([]);
    expect(host.commands()).toContain("window:show");
    expect(host.commands()).toContain("window:set_focus");
  });

  it("puts a refused show in the banner and asks nothing when unmounted before the frames", async () => {
    const host = fakeHost({ "window:show": () => Promise.reject("not allowed") });
    const first = render(<App session={desktopSession()} desktop />);
    await act(async () => {});
    first.unmount();
    runFrame();
    runFrame();
    expect(host.commands()).not.toContain("window:show");

    render(<App session={desktopSession()} desktop />);
    await act(async () => {});
    runFrame();
    runFrame();
    await act(async () => {});
    expect(screen.getByRole("alert")).toHaveTextContent("not allowed");
    expect(host.commands()).not.toContain("window:set_focus");
  });
});

describe("closing the window", () => {
  it("holds the close request, saves the placement with every flag, then destroys", async () => {
    const host = fakeHost();
    render(<App session={desktopSession()} desktop />);
    await act(async () => {});
    await act(async () => host.emit("window:close_requested"));
    const saveState = host.invoke.mock.calls.find((call) => call[0] === "window_state:save_window_state");
    expect(saveState?.[1]).toEqual({ flags: 63 });
    expect(host.commands().at(-1)).toBe("window:destroy");
  });

  it("keeps the window open with the closing dialog when the save fails; Cancel, Retry and Close without saving", async () => {
    const host = fakeHost();
    const saveData = vi.fn().mockRejectedValueOnce(new Error("Disk")).mockResolvedValue(undefined);
    const session = desktopSession(saveData);
    render(<App session={session} desktop />);
    await act(async () => {});
    await act(async () => session.mutate((draft) => void (draft.rankOverride = 1)));
    await paint();
    await act(async () => host.emit("window:close_requested"));
    const dialog = screen.getByRole("dialog", { name: "Closing Corvanel" });
    expect(dialog).toHaveTextContent("Error: Your latest changes could not be saved.");
    expect(host.commands()).not.toContain("window:destroy");

    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();

    await act(async () => host.emit("window:close_requested"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Retry" })));
    await paint();
    expect(saveData).toHaveBeenCalledTimes(2);
    expect(saveData.mock.calls[1][1]).toBe(true);
    expect(host.commands().at(-1)).toBe("window:destroy");
  });

  it("shows the saving text while the saves run and closing it does nothing", async () => {
    const host = fakeHost();
    let finish = () => {};
    const session = desktopSession(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<App session={session} desktop />);
    await act(async () => {});
    await act(async () => session.mutate((draft) => void (draft.rankOverride = 1)));
    await paint();
    await act(async () => host.emit("window:close_requested"));
    expect(screen.getByRole("dialog")).toHaveTextContent("Saving changes before closing…");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await act(async () => finish());
    expect(host.commands().at(-1)).toBe("window:destroy");
  });

  it("closes without saving at once", async () => {
    const host = fakeHost();
    const session = desktopSession(vi.fn().mockRejectedValue(new Error("Disk")));
    render(<App session={session} desktop />);
    await act(async () => {});
    await act(async () => session.mutate((draft) => void (draft.rankOverride = 1)));
    await paint();
    await act(async () => host.emit("window:close_requested"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Close without saving" })));
    expect(host.commands().at(-1)).toBe("window:destroy");
  });
});
