import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultPlannerData, newCharacter, type PlannerData } from "../model/plannerData";
import { PAINT_WAIT_LIMIT_MS } from "../storage/afterNextPaint";
import { PlannerSession } from "../storage/plannerSession";
import { QUIET_SAVE_DELAY_MS } from "../storage/saveChain";
import type { LoadResult, StorageBridge } from "../storage/storageBridge";
import { App } from "./App";

function storageWith(initial: LoadResult | Error, overrides: Partial<StorageBridge> = {}): StorageBridge {
  return {
    loadInitialData: async () => {
      if (initial instanceof Error) throw initial;
      return initial;
    },
    chooseFolder: async () => ({ folder: "Browser preview (not desktop storage)", data: defaultPlannerData() }),
    saveData: vi.fn(async () => {}),
    listBackups: async () => [],
    readBackup: async () => defaultPlannerData(),
    ...overrides,
  };
}

function sessionOver(initial: LoadResult | Error, overrides?: Partial<StorageBridge>) {
  const ops = { saveWindowState: vi.fn(async () => {}), destroyWindow: vi.fn(async () => {}) };
  return new PlannerSession(storageWith(initial, overrides), ops);
}

function rosterData(): PlannerData {
  const data = defaultPlannerData();
  data.characters.push(newCharacter("Ayla", "Hero", 250), newCharacter("Bren", "Bishop", null));
  data.focus.push(data.characters[0].id);
  return data;
}

async function renderApp(session: PlannerSession, desktop = false) {
  render(<App session={session} desktop={desktop} />);
  await act(async () => {});
}

const status = () => screen.getByRole("status");

afterEach(() => {
  delete window.corvanelHost;
  document.documentElement.removeAttribute("data-theme");
  localStorage.clear();
  vi.useRealTimers();
});

describe("App shell", () => {
  it("shows the loading state until the first load ends", async () => {
    let finish: (result: LoadResult) => void = () => {};
    const session = sessionOver(
      { folder: "", data: null },
      { loadInitialData: () => new Promise((resolve) => (finish = resolve)) },
    );
    render(<App session={session} desktop={false} />);
    expect(screen.getByText("Loading local data…")).toBeInTheDocument();
    expect(status()).toHaveAttribute("data-state", "Loading…");
    await act(async () => finish({ folder: "", data: null }));
    expect(screen.queryByText("Loading local data…")).not.toBeInTheDocument();
  });

  it("starts a new user on the onboarding screen with everything that needs a folder disabled", async () => {
    await renderApp(sessionOver({ folder: "", data: null }));
    expect(screen.getByRole("heading", { name: "Your Legion, organized." })).toBeInTheDocument();
    expect(status()).toHaveAttribute("data-state", "Choose a folder");
    expect(status()).toHaveClass("save-ok");
    for (const name of ["Full Roster", "Current Focus", "Equipment", "Classes"]) {
      expect(screen.getByRole("button", { name: new RegExp(name) })).toBeDisabled();
    }
    for (const name of ["Undo (Ctrl+Z)", "Redo (Ctrl+Y)", "Compact focus view", "Settings"]) {
      expect(screen.getByRole("button", { name })).toBeDisabled();
    }
    expect(document.documentElement.dataset.theme).toBe("gray");
    expect(localStorage.getItem("cv.theme")).toBe("gray");
  });

  it("starts the browser preview into the workspace with Saved", async () => {
    await renderApp(sessionOver({ folder: "", data: null }));
    fireEvent.click(screen.getByRole("button", { name: "Start browser preview" }));
    await act(async () => {});
    expect(document.querySelector("main.workspace")).toBeInTheDocument();
    expect(status()).toHaveAttribute("data-state", "Saved");
    expect(screen.getByRole("button", { name: /Full Roster/ })).toHaveAttribute("aria-current", "page");
  });

  it("shows a failed load in the banner with Load error and the onboarding", async () => {
    await renderApp(sessionOver(new Error("Invalid settings.")));
    expect(screen.getByRole("alert")).toHaveTextContent("Error: Invalid settings.");
    expect(status()).toHaveAttribute("data-state", "Load error");
    expect(status()).toHaveClass("save-error");
    expect(screen.getByRole("button", { name: "Start browser preview" })).toBeEnabled();
    fireEvent.click(within(screen.getByRole("alert")).getByRole("button", { name: "Dismiss" }));
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("counts characters and focus in the tabs and applies the data's theme, accent and density", async () => {
    const data = rosterData();
    data.settings.theme = "navy";
    data.settings.accent = "#55c6a3";
    data.settings.tab = "Current Focus";
    data.settings.focusDensity = "Relaxed";
    await renderApp(sessionOver({ folder: "/data", data }));
    expect(screen.getByRole("button", { name: /Full Roster/ })).toHaveTextContent("Full Roster2");
    expect(screen.getByRole("button", { name: /Current Focus/ })).toHaveTextContent("Current Focus1");
    expect(document.documentElement.dataset.theme).toBe("navy");
    expect(document.documentElement.style.getPropertyValue("--accent")).toBe("#55c6a3");
    const app = document.querySelector(".app") as HTMLElement;
    expect(app.dataset.density).toBe("Relaxed");
    expect(app.style.getPropertyValue("--row-height")).toBe("46px");
  });

  it("switches tabs as a quiet settings change that is never undone", async () => {
    vi.useFakeTimers();
    const saveData = vi.fn(async (_data: PlannerData, _snapshot?: boolean) => {});
    const session = sessionOver({ folder: "/data", data: rosterData() }, { saveData });
    await renderApp(session);
    fireEvent.click(screen.getByRole("button", { name: /Classes/ }));
    expect(screen.getByRole("button", { name: /Classes/ })).toHaveClass("active");
    expect(screen.getByRole("button", { name: "Undo (Ctrl+Z)" })).toBeDisabled();
    expect(status()).toHaveAttribute("data-state", "Saved");
    expect(saveData).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(QUIET_SAVE_DELAY_MS + PAINT_WAIT_LIMIT_MS));
    expect(saveData).toHaveBeenCalledTimes(1);
    const [saved, snapshot] = saveData.mock.calls[0];
    expect(saved.settings.tab).toBe("Classes");
    expect(snapshot).toBe(false);
  });

  it("offers Retry save exactly while a save has failed", async () => {
    vi.useFakeTimers();
    const saveData = vi.fn().mockRejectedValueOnce(new Error("Disk")).mockResolvedValue(undefined);
    const session = sessionOver({ folder: "/data", data: rosterData() }, { saveData });
    await renderApp(session);
    expect(screen.queryByRole("button", { name: "Retry save" })).not.toBeInTheDocument();
    await act(async () => session.mutate((draft) => void (draft.rankOverride = 3)));
    // The save goes after the next paint.
    expect(saveData).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(PAINT_WAIT_LIMIT_MS));
    expect(screen.getByRole("alert")).toHaveTextContent("Error: Disk");
    fireEvent.click(screen.getByRole("button", { name: "Retry save" }));
    expect(status()).toHaveAttribute("data-state", "Saving…");
    await act(() => vi.advanceTimersByTimeAsync(PAINT_WAIT_LIMIT_MS));
    expect(saveData).toHaveBeenCalledTimes(2);
    expect(saveData).toHaveBeenLastCalledWith(session.currentData, true);
    expect(screen.queryByRole("button", { name: "Retry save" })).not.toBeInTheDocument();
  });

  it("undoes and redoes with the keys, but not in a field or under a dialog", async () => {
    const session = sessionOver({ folder: "/data", data: rosterData() });
    await renderApp(session);
    act(() => session.mutate((draft) => void (draft.rankOverride = 5)));
    fireEvent.keyDown(document.body, { key: "z", ctrlKey: true });
    expect(session.currentData.rankOverride).toBeNull();
    fireEvent.keyDown(document.body, { key: "Z", ctrlKey: true, shiftKey: true });
    expect(session.currentData.rankOverride).toBe(5);
    fireEvent.keyDown(document.body, { key: "z", metaKey: true });
    fireEvent.keyDown(document.body, { key: "y", ctrlKey: true });
    expect(session.currentData.rankOverride).toBe(5);

    const field = document.createElement("input");
    document.body.append(field);
    const fromField = fireEvent.keyDown(field, { key: "z", ctrlKey: true });
    expect(fromField).toBe(true); // not prevented
    expect(session.currentData.rankOverride).toBe(5);
    field.remove();

    const dialog = document.createElement("div");
    dialog.setAttribute("role", "dialog");
    document.body.append(dialog);
    fireEvent.keyDown(document.body, { key: "z", ctrlKey: true });
    expect(session.currentData.rankOverride).toBe(5);
    dialog.remove();
  });

  it("gives buttons without a title one, also when added later, and never revises it", async () => {
    await renderApp(sessionOver({ folder: "", data: null }));
    expect(screen.getByRole("button", { name: "Start browser preview" })).toHaveAttribute(
      "title",
      "Start browser preview",
    );
    const later = document.createElement("div");
    later.innerHTML =
      '<button aria-label="Labelled"></button><button>  Text  </button><button></button><button title="Own">x</button>';
    document.body.append(later);
    await act(async () => {});
    expect([...later.querySelectorAll("button")].map((button) => button.title)).toEqual([
      "Labelled",
      "Text",
      "Action",
      "Own",
    ]);
    later.remove();
  });

  it("asks before leaving the preview while a quiet save is still pending", async () => {
    vi.useFakeTimers();
    const session = sessionOver({ folder: "Browser preview (not desktop storage)", data: rosterData() });
    await renderApp(session);
    const leave = () => {
      const event = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(leave()).toBe(false);
    act(() => session.patchSettings({ search: "x" }));
    expect(leave()).toBe(true);
    await act(async () => {});
    expect(session.saveChain.savesInFlight).toBe(0);
    expect(leave()).toBe(false);
  });

  it("switches to the compact layout and back in the browser preview without a window change", async () => {
    const session = sessionOver({ folder: "Browser preview (not desktop storage)", data: rosterData() });
    await renderApp(session);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Compact focus view" })));
    expect(session.currentData.settings).toMatchObject({ compact: true, normalWindow: null });
    expect(document.querySelector(".app")).toHaveClass("compact-app");
    expect(document.querySelector(".brand")).toHaveTextContent("Current Focus1");
    expect(screen.queryByRole("navigation", { name: "Main navigation" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Settings" })).not.toBeInTheDocument();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Back to full view" })));
    expect(session.currentData.settings.compact).toBe(false);
    expect(screen.getByRole("navigation", { name: "Main navigation" })).toBeInTheDocument();
  });

  it("clears the roster selection on a click on the bare header only", async () => {
    await renderApp(sessionOver({ folder: "/data", data: rosterData() }));
    const deselect = vi.fn();
    window.addEventListener("cv.deselect", deselect);
    fireEvent.click(screen.getByRole("status"));
    expect(deselect).not.toHaveBeenCalled();
    fireEvent.click(document.querySelector(".app-header")!);
    fireEvent.click(document.querySelector(".command-row")!);
    expect(deselect).toHaveBeenCalledTimes(2);
    window.removeEventListener("cv.deselect", deselect);
  });
});

describe("dialogs the shell opens", () => {
  it("opens the focus picker from the Current Focus tab and keeps its search when opened again", async () => {
    const data = rosterData();
    data.settings.tab = "Current Focus";
    const session = sessionOver({ folder: "/data", data });
    await renderApp(session);
    const openPicker = () => fireEvent.click(screen.getByRole("button", { name: "Add from Roster" }));
    openPicker();
    const search = screen.getByRole("textbox", { name: "Find focus character" });
    fireEvent.change(search, { target: { value: "bren" } });
    fireEvent.click(screen.getByRole("checkbox", { name: /Bren/ }));
    expect(session.currentData.focus).toHaveLength(2);
    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    openPicker();
    expect(screen.getByRole("textbox", { name: "Find focus character" })).toHaveValue("bren");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("keeps a key the class list takes from the roster, and passes on the Escape that closes the dialog", async () => {
    await renderApp(sessionOver({ folder: "/data", data: rosterData() }));
    const row = () => document.querySelector('tbody tr[data-name="Ayla"]')!;
    fireEvent.contextMenu(row().querySelector("td")!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Edit" }));
    expect(row()).toHaveClass("selected");
    const classField = screen.getByRole("combobox", { name: "Class" });
    fireEvent.focus(classField);
    // The first Escape is the class list's and goes no further; the second closes the dialog
    // and reaches the roster too.
    fireEvent.keyDown(classField, { key: "Escape" });
    expect(screen.getByRole("dialog", { name: "Edit Character" })).toBeInTheDocument();
    expect(row()).toHaveClass("selected");
    fireEvent.keyDown(classField, { key: "Escape" });
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(row()).not.toHaveClass("selected");
  });

  it("asks for the backup names when the settings open and shows a failure in the banner", async () => {
    const listBackups = vi.fn().mockRejectedValue(new Error("No backups folder."));
    await renderApp(sessionOver({ folder: "/data", data: rosterData() }, { listBackups }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Settings" })));
    expect(listBackups).toHaveBeenCalledOnce();
    expect(screen.getByRole("alert")).toHaveTextContent("Error: No backups folder.");
  });
});
