import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { vi } from "vitest";
import { defaultPlannerData, type Character, type PlannerData, type Settings } from "../model/plannerData";
import { character } from "../model/testRoster";
import { EquipmentItemDialog } from "./EquipmentItemDialog";
import { EquipmentView } from "./EquipmentView";

const cap = { name: "Cap", image: "", notes: "" };

function dataWith(characters: Character[], tabs: string[], active: string): PlannerData {
  const data = defaultPlannerData();
  data.characters = characters;
  data.settings.equipmentTabs = tabs;
  data.settings.equipmentActive = active;
  return data;
}

/** The view over live data, as the shell gives it. */
function Harness({ initial, onUpsert }: { initial: PlannerData; onUpsert: (c: Character) => void }) {
  const [data, setData] = useState(initial);
  const patchSettings = (patch: Partial<Settings>) => setData((d) => ({ ...d, settings: { ...d.settings, ...patch } }));
  const upsertCharacter = (next: Character) => {
    onUpsert(next);
    setData((d) => ({ ...d, characters: d.characters.map((c) => (c.id === next.id ? next : c)) }));
  };
  return <EquipmentView data={data} patchSettings={patchSettings} upsertCharacter={upsertCharacter} />;
}

async function renderView(data: PlannerData, onUpsert = vi.fn()) {
  render(<Harness initial={data} onUpsert={onUpsert} />);
  await act(async () => {});
  return onUpsert;
}

const tabNames = () =>
  [...document.querySelectorAll(".equipment-tab")].map((tab) => tab.querySelector("button")!.textContent);

test.each<[string, string[], string]>([
  ["no tabs", [], ""],
  ["no active character", ["a"], ""],
  ["an active id whose character is gone", ["gone"], "gone"],
])("%s shows only the empty note", async (_, tabs, active) => {
  await renderView(dataWith([character("a", "Hero", 200)], tabs, active));
  expect(screen.getByText("Open a character to manage equipment.")).toBeInTheDocument();
  expect(document.querySelector(".equipment-board")).toBeNull();
});

test("closing tabs: the active one moves to the first remaining tab, an inactive one leaves it", async () => {
  const roster = ["A", "B", "C"].map((name) => character(name, "Hero", 200));
  await renderView(dataWith(roster, ["A", "B", "C", "gone"], "B"));
  expect(tabNames()).toEqual(["A", "B", "C"]);
  fireEvent.click(screen.getByRole("button", { name: "Close equipment B" }));
  expect(document.querySelector(".equipment-tab.active")).toHaveTextContent("A");
  fireEvent.click(screen.getByRole("button", { name: "Close equipment C" }));
  expect(document.querySelector(".equipment-tab.active")).toHaveTextContent("A");
  fireEvent.click(screen.getByRole("button", { name: "Close equipment A" }));
  expect(screen.getByText("Open a character to manage equipment.")).toBeInTheDocument();
});

test("a new character: 0 / 25, every slot empty, Planned without a level", async () => {
  await renderView(dataWith([character("A", "Hero", null)], ["A"], "A"));
  expect(screen.getByText("0 / 25 slots recorded")).toBeInTheDocument();
  expect(document.querySelectorAll(".equipment-slot")).toHaveLength(25);
  expect(document.querySelectorAll(".empty-slot-mark")).toHaveLength(25);
  expect(screen.getByText("Hero · Planned")).toBeInTheDocument();
});

test("saving two items lists them after the loaded ones in map order; re-saving keeps the place", async () => {
  const hero = character("A", "Hero", 250, {
    equipment: { Hat: cap, "Ring 1": { ...cap, name: "Band" }, Unknown: cap },
  });
  const upserts = await renderView(dataWith([hero], ["A"], "A"));
  const save = async (slot: string, name: string) => {
    fireEvent.click(screen.getByRole("button", { name: `Edit ${slot}` }));
    const dialog = screen.getByRole("dialog", { name: slot });
    fireEvent.change(within(dialog).getByLabelText("Item name"), { target: { value: `  ${name}  ` } });
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Save Item" })));
  };
  await save("Weapon", "Sword");
  await save("Belt", "Sash");
  await save("Weapon", "Axe");
  expect(upserts).toHaveBeenCalledTimes(3);
  const list = [...document.querySelectorAll(".item-list button")].map((button) => button.textContent);
  expect(list).toEqual(["HatCap", "Ring 1Band", "UnknownCap", "WeaponAxe", "BeltSash"]);
  expect(screen.getByText("5 / 25 slots recorded")).toBeInTheDocument();
  expect(screen.getByRole("button", { name: "Edit Weapon" })).toHaveClass("filled");
});

test("a blank name is refused and the dialog stays open", async () => {
  const upserts = await renderView(dataWith([character("A", "Hero", 250)], ["A"], "A"));
  fireEvent.click(screen.getByRole("button", { name: "Edit Hat" }));
  fireEvent.change(screen.getByLabelText("Item name"), { target: { value: "   " } });
  fireEvent.submit(screen.getByLabelText("Item name"));
  expect(screen.getByRole("alert")).toHaveTextContent("Enter an item name, or clear the slot.");
  expect(upserts).not.toHaveBeenCalled();
});

test.each([
  [false, 1],
  [true, 0],
])("clearing a slot asks first (OK: %s)", async (ok, left) => {
  const onSave = vi.fn();
  const onClose = vi.fn();
  const confirm = vi.fn(async () => ok);
  render(<EquipmentItemDialog slotName="Hat" item={cap} onSave={onSave} onClose={onClose} confirm={confirm} />);
  await act(async () => fireEvent.click(screen.getByRole("button", { name: "Clear slot" })));
  expect(confirm).toHaveBeenCalledWith("Clear this equipment slot?");
  expect(onSave).toHaveBeenCalledTimes(1 - left);
  if (ok) expect(onSave).toHaveBeenCalledWith(null);
  expect(onClose).toHaveBeenCalledTimes(1 - left);
});

test("Cancel leaves the item as it was", async () => {
  const upserts = await renderView(dataWith([character("A", "Hero", 250, { equipment: { Hat: cap } })], ["A"], "A"));
  fireEvent.click(screen.getByRole("button", { name: "Edit Hat" }));
  fireEvent.change(screen.getByLabelText("Item name"), { target: { value: "Other" } });
  fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
  expect(screen.queryByRole("dialog")).toBeNull();
  expect(upserts).not.toHaveBeenCalled();
});

test("the hover card shows notes with their line breaks, No notes, or Empty slot", async () => {
  vi.useFakeTimers();
  try {
    const hero = character("A", "Hero", 250, { equipment: { Hat: { ...cap, notes: "line 1\nline 2" }, Face: cap } });
    render(<Harness initial={dataWith([hero], ["A"], "A")} onUpsert={vi.fn()} />);
    const hover = async (slot: string) => {
      fireEvent.mouseEnter(screen.getByRole("button", { name: `Edit ${slot}` }).parentElement!);
      await act(async () => vi.runOnlyPendingTimers());
      await act(async () => {});
      const card = document.querySelector(".hover-card")!;
      const text = card.textContent;
      const notes = card.querySelector(".notes")?.textContent ?? null;
      fireEvent.mouseLeave(screen.getByRole("button", { name: `Edit ${slot}` }).parentElement!);
      return { text, notes };
    };
    expect((await hover("Hat")).notes).toBe("line 1\nline 2");
    expect((await hover("Face")).notes).toBe("No notes");
    expect((await hover("Belt")).text).toBe("BeltEmpty slot");
  } finally {
    vi.useRealTimers();
  }
});

test("the image field's reference is saved with the item", async () => {
  const onSave = vi.fn();
  render(<EquipmentItemDialog slotName="Hat" item={undefined} onSave={onSave} onClose={vi.fn()} />);
  await act(async () => {});
  fireEvent.change(screen.getByLabelText("Item name"), { target: { value: "Cap" } });
  await act(async () =>
    fireEvent.change(screen.getByRole("textbox", { name: "Item image" }), {
      target: { value: "https://example.com/cap.png" },
    }),
  );
  fireEvent.change(screen.getByLabelText("Notes"), { target: { value: "+5" } });
  await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save Item" })));
  expect(onSave).toHaveBeenCalledWith({ name: "Cap", image: "https://example.com/cap.png", notes: "+5" });
  expect(screen.queryByRole("button", { name: /rankings/i })).toBeNull();
});
