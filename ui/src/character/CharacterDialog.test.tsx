import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ImageBridge } from "../images/imageBridge";
import { newCharacter, type Character } from "../model/plannerData";
import { CharacterDialog } from "./CharacterDialog";

function fakeBridge(overrides: Partial<ImageBridge> = {}): ImageBridge {
  return {
    pickImageFile: async () => null,
    storeImageBlob: async () => "managed:blob.png",
    readClipboard: async () => null,
    fetchRankingPortrait: async () => null,
    ...overrides,
  };
}

function open(props: { character?: Character; roster?: Character[]; bridge?: ImageBridge } = {}) {
  const onSave = vi.fn();
  const onClose = vi.fn();
  render(
    <CharacterDialog
      character={props.character}
      roster={props.roster ?? []}
      onSave={onSave}
      onClose={onClose}
      bridge={props.bridge ?? fakeBridge()}
    />,
  );
  return { onSave, onClose };
}

const type = (label: string, value: string) =>
  fireEvent.change(screen.getByRole("textbox", { name: label }), { target: { value } });
const typeClass = (value: string) =>
  fireEvent.change(screen.getByRole("combobox", { name: "Class" }), { target: { value } });
const save = () => fireEvent.click(screen.getByRole("button", { name: "Save Character" }));
const alertText = () => screen.queryByRole("alert")?.textContent ?? "";

describe("CharacterDialog", () => {
  it("adds a new character with the trimmed name and parsed numbers", () => {
    const { onSave, onClose } = open();
    expect(screen.getByRole("dialog", { name: "Add Character" })).toBeInTheDocument();
    type("Name", "  Ayla ");
    typeClass("Bishop");
    type("Level", "250");
    type("Goal level", "200");
    fireEvent.change(screen.getByRole("textbox", { name: "Combat Power" }), { target: { value: "39353173" } });
    save();
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({
        name: "Ayla",
        className: "Bishop",
        level: 250,
        goalLevel: 200,
        power: 39353173,
        portrait: "",
        portraitSource: "",
      }),
    );
    expect(onClose).toHaveBeenCalled();
  });

  it("keeps what it does not show when editing, and fills the fields", () => {
    const character: Character = {
      ...newCharacter("Ayla", "Hero", 250),
      power: 1234567,
      portrait: "https://msavatar1.nexon.net/a.png",
      portraitSource: "rankings",
      job5: true,
      equipment: { Hat: { name: "Cap", image: "", notes: "" } },
    };
    const { onSave } = open({ character, roster: [character] });
    expect(screen.getByRole("dialog", { name: "Edit Character" })).toBeInTheDocument();
    expect(screen.getByRole("textbox", { name: "Combat Power" })).toHaveValue("1,234,567");
    expect(screen.getByRole("textbox", { name: "Level" })).toHaveValue("250");
    expect(screen.getByRole("img", { name: "Hero" })).toBeInTheDocument();
    type("Name", "AYLA");
    save();
    expect(onSave).toHaveBeenCalledWith({ ...character, name: "AYLA" });
  });

  it.each([["0"], ["301"], ["1.5"], ["+5"], ["12a"]])("refuses the level %j and stays open", (level) => {
    const { onSave, onClose } = open();
    type("Name", "Ayla");
    typeClass("Hero");
    type("Level", level);
    save();
    expect(alertText()).toBe("Level must be a whole number from 1 to 300, or blank.");
    expect(onSave).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    [
      "a bad level before an empty name",
      { level: "0", name: "" },
      "Level must be a whole number from 1 to 300, or blank.",
    ],
    ["a bad goal level", { goal: "abc" }, "Level must be a whole number from 1 to 300, or blank."],
    ["an empty name", { name: " " }, "Name is required (maximum 80 characters)."],
    ["a name taken in another case", { name: " bren " }, "A character with that name already exists."],
    ["a class in small letters", { className: "bowmaster" }, "Choose a recognized class."],
  ])(
    "shows the first fault: %s",
    (_name, fields: { level?: string; goal?: string; name?: string; className?: string }, message) => {
      open({ roster: [newCharacter("Bren", "Hero", 100)] });
      type("Name", fields.name ?? "Ayla");
      typeClass(fields.className ?? "Hero");
      type("Level", fields.level ?? "");
      type("Goal level", fields.goal ?? "");
      save();
      expect(alertText()).toBe(message);
    },
  );

  it("shows no artwork for a class that is not exactly a class name", () => {
    open();
    typeClass("bowmaster");
    expect(screen.getByLabelText("Selected class artwork")).toBeEmptyDOMElement();
    typeClass("Bowmaster");
    expect(
      within(screen.getByLabelText("Selected class artwork")).getByRole("img", { name: "Bowmaster" }),
    ).toBeInTheDocument();
  });

  it("saves a planned character with a goal below nothing, and on Enter in the name field", () => {
    const { onSave } = open();
    type("Name", "Ayla");
    typeClass("Hero");
    type("Goal level", "10");
    fireEvent.submit(screen.getByRole("textbox", { name: "Name" }).closest("form")!);
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ level: null, goalLevel: 10 }));
  });

  it("keeps the dialog open when Escape only closes the class list, and closes on the next", () => {
    const { onClose } = open();
    const field = screen.getByRole("combobox", { name: "Class" });
    fireEvent.focus(field);
    fireEvent.keyDown(field, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: "Escape" });
    expect(onClose).toHaveBeenCalled();
  });

  it.each([
    ["", "Enter the character name first."],
    ["Ay la", "Ranking names contain only letters and digits."],
    ["abcdefghijklmn", "Ranking names contain only letters and digits."],
  ])("refuses to fetch for the name %j", async (name, message) => {
    const fetchRankingPortrait = vi.fn();
    open({ bridge: fakeBridge({ fetchRankingPortrait }) });
    type("Name", name);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Fetch from rankings" })));
    expect(alertText()).toBe(message);
    expect(fetchRankingPortrait).not.toHaveBeenCalled();
  });

  it("fetches with the ranking name and the current portrait and marks it as from the rankings", async () => {
    const fetchRankingPortrait = vi.fn(async () => "managed:fetched.png");
    const character = {
      ...newCharacter("Ayla", "Hero", 250),
      portrait: "managed:old.png",
      portraitSource: "manual" as const,
    };
    const { onSave } = open({ character, roster: [character], bridge: fakeBridge({ fetchRankingPortrait }) });
    type("Name", " Ayla ");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Fetch from rankings" })));
    expect(fetchRankingPortrait).toHaveBeenCalledWith("Ayla", "managed:old.png");
    save();
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({ portrait: "managed:fetched.png", portraitSource: "rankings" }),
    );
  });

  it("clears the source with the portrait, and the error line with a new image action", async () => {
    const character = {
      ...newCharacter("Ayla", "Hero", 250),
      portrait: "managed:old.png",
      portraitSource: "rankings" as const,
    };
    const { onSave } = open({ character, roster: [character] });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Paste" })));
    expect(alertText()).toBe("Clipboard doesn't contain an image or link.");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Local file" })));
    expect(alertText()).toBe("");
    fireEvent.click(screen.getByRole("button", { name: "Clear Portrait" }));
    save();
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ portrait: "", portraitSource: "" }));
  });
});
