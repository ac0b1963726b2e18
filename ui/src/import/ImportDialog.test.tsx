import { act, fireEvent, render, screen } from "@testing-library/react";
import { vi } from "vitest";
import type { Character } from "../model/plannerData";
import { character } from "../model/testRoster";
import { ImportDialog } from "./ImportDialog";

function open(roster: Character[], confirm = vi.fn(async () => true)) {
  const onImport = vi.fn();
  const onClose = vi.fn();
  render(<ImportDialog roster={roster} onImport={onImport} onClose={onClose} confirm={confirm} />);
  return { onImport, onClose, confirm };
}

const paste = (text: string) =>
  fireEvent.change(screen.getByLabelText("Paste Excel cells"), { target: { value: text } });
const importButton = () => screen.getByRole("button", { name: /^Import \d+ characters$/ });
const previewRows = () =>
  [...document.querySelectorAll(".import-preview tbody tr[data-import-row]")].map((tr) =>
    [...tr.querySelectorAll("td")].map((td) => td.textContent),
  );

test("a pasted table with a header is detected and previewed; the counts and the button follow", () => {
  open([character("Ayla", "Hero", 250)]);
  paste("Name\tClass\tImage\tLevel\nayla\tbishop\t\t251\n\nNew One\tPriestess\t\t");
  expect(screen.getByLabelText("First row is a header")).toBeChecked();
  expect(screen.getByLabelText("level column")).toHaveValue("3");
  expect(previewRows()).toEqual([
    ["2", "ayla", "Bishop", "251", "Existing name"],
    ["4", "New One", "Priestess", "Planned", "Map this class before importing."],
  ]);
  expect(screen.getByText("2 rows · 1 errors")).toBeInTheDocument();
  expect(screen.getByText("Map unrecognized class: Priestess")).toBeInTheDocument();
  expect(importButton()).toBeDisabled();
  expect(importButton()).toHaveTextContent("Import 2 characters");
});

test("a class override maps once it names a class; editing the text drops it", () => {
  open([]);
  paste("Ayla\tPriestess");
  const picker = screen.getByLabelText("Map class Priestess");
  fireEvent.change(picker, { target: { value: "bish" } });
  expect(screen.getByLabelText("Map class Priestess")).toHaveValue("bish");
  fireEvent.change(screen.getByLabelText("Map class Priestess"), { target: { value: "Bishop" } });
  expect(screen.queryByLabelText("Map class Priestess")).toBeNull();
  expect(importButton()).toBeEnabled();
  paste("Ayla\tPriestess\n");
  expect(screen.getByLabelText("Map class Priestess")).toHaveValue("");
});

test("an empty class cell asks for (blank)", () => {
  open([]);
  paste("Ayla\t\t\t200");
  expect(screen.getByText("Map unrecognized class: (blank)")).toBeInTheDocument();
});

// Each paste reads as a good row under the wrong mapping too: only the mapping check stops it.
test.each<[string, string, string, string]>([
  ["name and class on one column", "Hero\tHero", "className column", "0"],
  ["the level on the name's column", "200\tHero", "level column", "0"],
])("the import button is disabled with %s", (_, text, select, value) => {
  open([]);
  paste(text);
  expect(importButton()).toBeEnabled();
  fireEvent.change(screen.getByLabelText(select), { target: { value } });
  expect(screen.getByText("1 rows · 0 errors")).toBeInTheDocument();
  expect(importButton()).toBeDisabled();
});

test("Add with a duplicate shows the message and changes nothing; Merge imports the same text", async () => {
  const { onImport, onClose } = open([character("Ayla", "Hero", 250)]);
  paste("AYLA\tBishop\t\t260");
  await act(async () => fireEvent.click(importButton()));
  expect(screen.getByRole("alert")).toHaveTextContent(
    "Add cannot overwrite existing names. Use Merge or remove duplicates.",
  );
  expect(onImport).not.toHaveBeenCalled();
  fireEvent.change(screen.getByLabelText("Import mode"), { target: { value: "Merge" } });
  await act(async () => fireEvent.click(importButton()));
  expect(onImport.mock.calls[0][0]).toMatchObject([{ id: "Ayla", name: "AYLA", className: "Bishop", level: 260 }]);
  expect(onClose).toHaveBeenCalled();
});

test("a resulting roster that the planner would refuse stays out, with its message on the error line", async () => {
  const { onImport, onClose } = open([
    character("Ayla", "Hero", 250),
    character("ayla", "Bishop", 200, { id: "twin" }),
  ]);
  paste("Bren\tHero");
  await act(async () => fireEvent.click(importButton()));
  expect(screen.getByRole("alert")).toHaveTextContent("A character with that name already exists.");
  expect(onImport).not.toHaveBeenCalled();
  expect(onClose).not.toHaveBeenCalled();
});

test.each([
  [false, 0],
  [true, 1],
])("Replace asks first (OK: %s) and counts the unlisted characters", async (ok, imports) => {
  const roster = ["A", "B", "C", "D", "E"].map((name) => character(name, "Hero", 200));
  const confirm = vi.fn(async () => ok);
  const { onImport } = open(roster, confirm);
  paste("c\tHero\nNew\tHero");
  fireEvent.change(screen.getByLabelText("Import mode"), { target: { value: "Replace" } });
  expect(screen.getByText(/^Replace keeps only the 2 pasted characters\..* 4 unlisted characters/)).toHaveClass(
    "warning",
  );
  await act(async () => fireEvent.click(importButton()));
  expect(confirm).toHaveBeenCalledTimes(1);
  expect(onImport).toHaveBeenCalledTimes(imports);
  if (ok) expect(onImport.mock.calls[0][0].map((c: Character) => c.id)[0]).toBe("C");
});
