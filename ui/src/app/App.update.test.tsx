// The update check and banner of the shell, through the real update client against a fake host.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { restartProcess } from "../host/window";
import { checkForRelease, downloadAndInstall, UPDATER_DOWNLOAD_EVENT } from "../host/updater";
import { makeUpdateClient } from "../update/updateClient";
import { App } from "./App";
import { desktopSession, fakeHost } from "./desktopTestHarness";

const client = () =>
  makeUpdateClient({ desktop: true, check: checkForRelease, downloadAndInstall, relaunch: restartProcess });

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 0);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete window.corvanelHost;
});

describe("updates in the shell", () => {
  it("offers a found release 4 s after loading, installs it with progress and restarts", async () => {
    let progress: (percent: number) => void = () => {};
    let finish: () => void = () => {};
    const host = fakeHost({
      "updater:check": () => ({ version: "1.3.0", notes: "Notes" }),
      "updater:download_and_install": () =>
        new Promise<void>((done) => {
          host.emit(UPDATER_DOWNLOAD_EVENT, { event: "Started", data: { content_length: 1024 } });
          progress = (bytes) => host.emit(UPDATER_DOWNLOAD_EVENT, { event: "Progress", data: { chunk_length: bytes } });
          finish = done;
        }),
    });
    render(<App session={desktopSession()} desktop updates={client()} />);
    await act(() => vi.advanceTimersByTimeAsync(3_999));
    expect(screen.queryByText("Corvanel 1.3.0 is available.")).not.toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(host.invoke).toHaveBeenCalledWith("updater:check", { timeout: 15_000 });
    fireEvent.click(screen.getByRole("button", { name: "Install and restart" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByText("Downloading Corvanel 1.3.0…")).toBeInTheDocument();
    act(() => progress(512));
    expect(screen.getByText("Downloading Corvanel 1.3.0 · 50%")).toBeInTheDocument();
    expect(host.commands()).not.toContain("process:restart");
    await act(async () => finish());
    const commands = host.commands();
    expect(commands.indexOf("window_state:save_window_state")).toBeLessThan(
      commands.indexOf("updater:download_and_install"),
    );
    expect(host.invoke).toHaveBeenCalledWith("window_state:save_window_state", { flags: 63 });
    expect(commands.at(-1)).toBe("process:restart");
  });

  it("shows nothing when the automatic check fails", async () => {
    const host = fakeHost({ "updater:check": () => Promise.reject("error sending request") });
    render(<App session={desktopSession()} desktop updates={client()} />);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(host.commands()).toContain("updater:check");
    expect(document.querySelector(".update-banner")).toBeNull();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("installs from the settings dialog after Later: the dialog closes and the download shows in the banner", async () => {
    const host = fakeHost({
      "updater:check": () => ({ version: "1.3.0", notes: "" }),
      "updater:download_and_install": () => new Promise(() => {}),
    });
    render(<App session={desktopSession()} desktop updates={client()} />);
    await act(() => vi.advanceTimersByTimeAsync(4_000));
    fireEvent.click(screen.getByRole("button", { name: "Later" }));
    expect(document.querySelector(".update-banner")).toBeNull();

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Settings" })));
    fireEvent.click(screen.getByRole("button", { name: "About" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Install 1.3.0 and restart" })));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.queryByRole("dialog", { name: "Settings" })).not.toBeInTheDocument();
    expect(screen.getByText("Downloading Corvanel 1.3.0…")).toBeInTheDocument();
    expect(host.commands()).toContain("updater:download_and_install");
  });
});
