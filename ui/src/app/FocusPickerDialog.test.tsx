import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState, useSyncExternalStore } from "react";
import { describe, expect, it, vi } from "vitest";
import { makeCharacterActions } from "../actions/characterActions";
import { defaultPlannerData, newCharacter } from "../model/plannerData";
import { PlannerSession } from "../storage/plannerSession";
import { FocusPickerDialog } from "./FocusPickerDialog";

function roster() {
  const data = defaultPlannerData();
  data.characters.push(
    newCharacter("Zed", "Bishop", null),
    newCharacter("Ayla", "Hero", 250),
    newCharacter("Cato", "Night Lord", 260),
  );
  return data;
}

async function pickerOver() {
  const session = new PlannerSession(
    {
      loadInitialData: async () => ({ folder: "/data", data: roster() }),
      chooseFolder: async () => null,
      saveData: async () => {},
      listBackups: async () => [],
      readBackup: async () => defaultPlannerData(),
    },
    { saveWindowState: async () => {}, destroyWindow: async () => {} },
  );
  await session.folderActions.loadInitial();
  const actions = makeCharacterActions({
    mutate: session.mutate,
    currentData: () => session.currentData,
    confirm: async () => true,
  });
  const onClose = vi.fn();
  function Harness() {
    const view = useSyncExternalStore(session.subscribe, session.getView);
    const [search, setSearch] = useState("");
    return (
      <FocusPickerDialog
        characters={view.data.characters}
        focus={view.data.focus}
        search={search}
        onSearchChange={setSearch}
        onToggle={actions.toggleFocus}
        onClose={onClose}
      />
    );
  }
  render(<Harness />);
  return { session, onClose };
}

describe("FocusPickerDialog", () => {
  it("lists the roster by level with Planned last", async () => {
    await pickerOver();
    const rows = screen.getAllByRole("checkbox").map((box) => box.closest("label")!.textContent);
    expect(rows).toEqual(["CatoNight Lord260", "AylaHero250", "ZedBishopPlanned"]);
  });

  it("filters by name and class with plain lower-casing", async () => {
    await pickerOver();
    const search = screen.getByRole("textbox", { name: "Find focus character" });
    expect(search).toHaveAttribute("placeholder", "Search roster…");
    fireEvent.change(search, { target: { value: "o night" } });
    expect(screen.getAllByRole("checkbox")).toHaveLength(1);
    fireEvent.change(search, { target: { value: " hero" } }); // not trimmed
    expect(screen.getAllByRole("checkbox")).toHaveLength(1);
    fireEvent.change(search, { target: { value: "hero " } });
    expect(screen.queryAllByRole("checkbox")).toHaveLength(0);
  });

  it("makes checking and unchecking a row two undo steps and stays open", async () => {
    const { session, onClose } = await pickerOver();
    const ayla = () => screen.getByRole("checkbox", { name: /Ayla/ });
    act(() => fireEvent.click(ayla()));
    expect(ayla()).toBeChecked();
    act(() => fireEvent.click(ayla()));
    expect(ayla()).not.toBeChecked();
    expect(session.undoHistory.past).toHaveLength(2);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onClose).toHaveBeenCalledOnce();
  });
});
