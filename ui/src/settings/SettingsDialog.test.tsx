import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { focusableElements } from "../components/focusTrap";
import { HostError } from "../host/bridge";
import { defaultPlannerData, type PlannerData, type Settings } from "../model/plannerData";
import type { Size } from "../window/windowSizing";
import { SettingsDialog, type SettingsDialogProps } from "./SettingsDialog";

async function draw(change: (settings: Settings) => void = () => {}, overrides: Partial<SettingsDialogProps> = {}) {
  const data: PlannerData = defaultPlannerData();
  change(data.settings);
  const props: SettingsDialogProps = {
    data,
    folder: "/home/me/Legion",
    busy: false,
    backupNames: [],
    patchSettings: vi.fn(),
    update: { phase: "idle" },
    desktop: true,
    onCheckNow: vi.fn(),
    onInstall: vi.fn(),
    onChooseFolder: vi.fn(),
    onRestore: vi.fn(),
    onClose: vi.fn(),
    restoreWindow: vi.fn(async () => ({ width: 1540, height: 950 })),
    ...overrides,
  };
  render(<SettingsDialog {...props} />);
  // Lets the brand image settle.
  await act(async () => {});
  return props;
}

const dialog = () => screen.getByRole("dialog", { name: "Settings" });
const section = (name: string) =>
  fireEvent.click(within(screen.getByRole("navigation", { name: "Settings sections" })).getByRole("button", { name }));
const pane = (name: string) => document.querySelector(`.settings-pane[aria-label="${name}"]`) as HTMLElement;

describe("SettingsDialog sections", () => {
  it("opens on Appearance and keeps every pane laid out, the others hidden", async () => {
    await draw();
    const nav = screen.getByRole("navigation", { name: "Settings sections" });
    expect(
      within(nav)
        .getAllByRole("button")
        .map((button) => button.textContent),
    ).toEqual(["Appearance", "Data", "About"]);
    expect(within(nav).getByRole("button", { name: "Appearance" })).toHaveAttribute("aria-current", "page");
    expect(within(nav).getByRole("button", { name: "Appearance" })).toHaveClass("active");
    expect(pane("Data")).toHaveAttribute("hidden");
    expect(pane("About")).toHaveAttribute("hidden");
    section("About");
    expect(pane("About")).not.toHaveAttribute("hidden");
    expect(pane("Appearance")).toHaveAttribute("hidden");
    expect(within(nav).getByRole("button", { name: "About" })).toHaveAttribute("aria-current", "page");
  });

  it("lets Tab reach only the shown pane's controls", async () => {
    await draw();
    const reachable = focusableElements(dialog());
    expect(reachable.some((element) => pane("Data").contains(element))).toBe(false);
    expect(reachable.some((element) => pane("About").contains(element))).toBe(false);
    // Tab on the last control of Appearance wraps to the close button, not into Data.
    const last = reachable[reachable.length - 1];
    expect(pane("Appearance").contains(last)).toBe(true);
    last.focus();
    fireEvent.keyDown(document, { key: "Tab" });
    expect(document.activeElement).toHaveAccessibleName("Close dialog");
    section("Data");
    expect(focusableElements(dialog())).toContain(screen.getByRole("button", { name: "Choose another folder" }));
  });
});

describe("Appearance", () => {
  it("checks the current theme and patches another", async () => {
    const { patchSettings } = await draw((settings) => (settings.theme = "gray"));
    const group = screen.getByRole("radiogroup", { name: "Theme" });
    expect(within(group).getByRole("radio", { name: "Gray theme" })).toHaveAttribute("aria-checked", "true");
    fireEvent.click(within(group).getByRole("radio", { name: "Navy theme" }));
    expect(patchSettings).toHaveBeenCalledWith({ theme: "navy" });
  });

  it.each([
    ["#aa86ff", ["Purple accent"]],
    ["#123456", []],
  ])("presses only the accent equal to %s", async (accent, pressed) => {
    await draw((settings) => (settings.accent = accent));
    const names = ["Blue", "Purple", "Green", "Orange", "Red"].map((name) => `${name} accent`);
    expect(
      names.filter((name) => screen.getByRole("button", { name }).getAttribute("aria-pressed") === "true"),
    ).toEqual(pressed);
  });

  it("patches a copy of the highlights with one box changed", async () => {
    const { data, patchSettings } = await draw();
    fireEvent.click(screen.getByRole("checkbox", { name: "Star marker" }));
    expect(patchSettings).toHaveBeenCalledWith({
      focusHighlights: { ...data.settings.focusHighlights, star: !data.settings.focusHighlights.star },
    });
  });

  it("patches each density list", async () => {
    const { patchSettings } = await draw();
    fireEvent.change(screen.getByRole("combobox", { name: "Current Focus density" }), { target: { value: "Relaxed" } });
    expect(patchSettings).toHaveBeenCalledWith({ focusDensity: "Relaxed" });
  });

  it("disables the position with both preview boxes off; the reset brings the defaults back", async () => {
    const { patchSettings } = await draw(
      (settings) => (settings.portraitPreview = { hover: false, select: false, position: "left" }),
    );
    expect(screen.getByRole("combobox", { name: "Portrait preview position" })).toBeDisabled();
    const [previewReset] = screen.getAllByRole("button", { name: "Reset to defaults" });
    fireEvent.click(previewReset);
    expect(patchSettings).toHaveBeenCalledWith({ portraitPreview: { hover: false, select: true, position: "cursor" } });
  });

  it.each([
    [{ early: 25, mid: 34, late: 34, header: 44 }, true],
    [{ early: 25, mid: 34, late: 34, header: 45 }, false],
  ])("disables Reset columns only at the defaults: %j", async (columns, disabled) => {
    const { patchSettings } = await draw((settings) => (settings.columns = columns));
    const reset = screen.getByRole("button", { name: "Reset columns" });
    expect(reset.hasAttribute("disabled")).toBe(disabled);
    fireEvent.click(reset);
    if (!disabled)
      expect(patchSettings).toHaveBeenCalledWith({ columns: { early: 25, mid: 34, late: 34, header: 44 } });
    expect(document.querySelector(".column-note")).toHaveTextContent("Widths 16–60 px · header 30–80 px");
  });

  it("commits a column field into a copy of the columns", async () => {
    const { patchSettings } = await draw();
    const field = screen.getByRole("textbox", { name: "200–255 width" });
    fireEvent.change(field, { target: { value: "5" } });
    fireEvent.blur(field);
    expect(patchSettings).toHaveBeenCalledWith({ columns: { early: 25, mid: 16, late: 34, header: 44 } });
  });

  it("reports the restored window size, and a failure as an error, re-enabling the button", async () => {
    let finish: (size: Size) => void = () => {};
    const restoreWindow = vi
      .fn<() => Promise<Size>>()
      .mockImplementationOnce(() => new Promise((done) => (finish = done)))
      .mockRejectedValueOnce(new Error("No monitor is available."))
      .mockRejectedValueOnce(new HostError("window:set_size not allowed"));
    await draw(undefined, { restoreWindow });
    const button = screen.getByRole("button", { name: "Restore default window size" });
    expect(button).toHaveAttribute("title", "Restore the default 1540 × 950 window size, fitted to this screen");
    fireEvent.click(button);
    expect(button).toHaveTextContent("Restoring…");
    expect(button).toBeDisabled();
    await act(async () => finish({ width: 1400, height: 900 }));
    expect(within(pane("Appearance")).getByRole("status")).toHaveTextContent("Window size restored: 1400 × 900.");
    await act(async () => fireEvent.click(button));
    expect(within(pane("Appearance")).getByRole("alert")).toHaveTextContent(/^Error: No monitor is available\.$/);
    expect(within(pane("Appearance")).getByRole("alert")).toHaveClass("error");
    await act(async () => fireEvent.click(button));
    expect(within(pane("Appearance")).getByRole("alert")).toHaveTextContent(/^window:set_size not allowed$/);
    expect(button).toBeEnabled();
  });
});

describe("Data", () => {
  it("lists the backups newest first as numbered snapshots and restores the chosen one", async () => {
    const { onRestore, onChooseFolder } = await draw(undefined, { backupNames: ["300.json", "200.json", "100.json"] });
    section("Data");
    const list = document.querySelector(".backup-list") as HTMLElement;
    expect(
      within(list)
        .getAllByRole("button")
        .map((button) => button.textContent),
    ).toEqual(["Snapshot 1 · 300.json", "Snapshot 2 · 200.json", "Snapshot 3 · 100.json"]);
    fireEvent.click(within(list).getByRole("button", { name: "Snapshot 2 · 200.json" }));
    expect(onRestore).toHaveBeenCalledWith("200.json");
    expect(screen.getByText("/home/me/Legion")).toHaveClass("folder-path");
    fireEvent.click(screen.getByRole("button", { name: "Choose another folder" }));
    expect(onChooseFolder).toHaveBeenCalledTimes(1);
  });

  it("says when there are no backups and disables the switch while busy", async () => {
    await draw(undefined, { busy: true });
    section("Data");
    expect(document.querySelector(".backup-list")).toHaveTextContent("No backups yet.");
    expect(screen.getByRole("button", { name: "Choose another folder" })).toBeDisabled();
  });
});

describe("in the browser preview", () => {
  it("disables the window restore and the update check and says where updates are", async () => {
    await draw(undefined, { desktop: false });
    const restore = screen.getByRole("button", { name: "Restore default window size" });
    expect(restore).toBeDisabled();
    expect(restore).toHaveAttribute("title", "Available in the desktop application");
    section("About");
    expect(screen.getByRole("button", { name: "Check for updates" })).toBeDisabled();
    expect(within(pane("About")).getByRole("status")).toHaveTextContent("Available in the desktop app.");
  });
});
