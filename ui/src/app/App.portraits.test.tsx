// The shell's wiring of the character dialog, the portrait card and the refresh run.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { defaultPlannerData, newCharacter, type PlannerData } from "../model/plannerData";
import { PlannerSession } from "../storage/plannerSession";
import type { StorageBridge } from "../storage/storageBridge";
import { App } from "./App";

function sessionOver(data: PlannerData) {
  const storage: StorageBridge = {
    loadInitialData: async () => ({ folder: "Browser preview (not desktop storage)", data }),
    chooseFolder: async () => null,
    saveData: vi.fn(async () => {}),
    listBackups: async () => [],
    readBackup: async () => defaultPlannerData(),
  };
  return new PlannerSession(storage, { saveWindowState: async () => {}, destroyWindow: async () => {} });
}

async function renderApp(data = defaultPlannerData()) {
  const session = sessionOver(data);
  render(<App session={session} desktop={false} />);
  await act(async () => {});
  return session;
}

const dialog = () => screen.getByRole("dialog");

describe("App with the character dialog", () => {
  it("adds a character from the page tools and undoes it in one step", async () => {
    const session = await renderApp();
    fireEvent.click(screen.getByRole("button", { name: "Add Character" }));
    expect(dialog()).toHaveAccessibleName("Add Character");
    fireEvent.change(within(dialog()).getByRole("textbox", { name: "Name" }), { target: { value: "Ayla" } });
    fireEvent.change(within(dialog()).getByRole("combobox", { name: "Class" }), { target: { value: "Bishop" } });
    fireEvent.click(within(dialog()).getByRole("button", { name: "Save Character" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(session.currentData.characters.map((character) => character.name)).toEqual(["Ayla"]);
    expect(session.undoHistory.past).toHaveLength(1);
    act(() => session.undoChange());
    expect(session.currentData.characters).toEqual([]);
  });

  it("edits a character from its name text and replaces it in place", async () => {
    const data = defaultPlannerData();
    data.characters.push(newCharacter("Ayla", "Hero", 250), newCharacter("Bren", "Bishop", 200));
    const session = await renderApp(data);
    fireEvent.keyDown(screen.getByRole("button", { name: "Edit name for Ayla" }), { key: "Enter" });
    expect(dialog()).toHaveAccessibleName("Edit Character");
    fireEvent.change(within(dialog()).getByRole("textbox", { name: "Level" }), { target: { value: "260" } });
    fireEvent.click(within(dialog()).getByRole("button", { name: "Save Character" }));
    expect(session.currentData.characters.map((character) => [character.id, character.level])).toEqual([
      [data.characters[0].id, 260],
      [data.characters[1].id, 200],
    ]);
  });

  it("shows the refresh as the desktop app's own in the browser preview, until clicked", async () => {
    const data = defaultPlannerData();
    data.characters.push(newCharacter("Ayla", "Hero", 250));
    await renderApp(data);
    fireEvent.click(screen.getByRole("button", { name: "Refresh portraits from rankings" }));
    const status = screen.getByRole("button", { name: "Refresh stopped: Available in the desktop app only." });
    expect(status).toHaveClass("refresh-status", "error");
    fireEvent.click(status);
    expect(screen.queryByText(/Refresh stopped/)).toBeNull();
  });
});
