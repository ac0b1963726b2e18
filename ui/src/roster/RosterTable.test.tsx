import { act, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { character } from "../model/testRoster";
import { renderRoster, rowOf } from "./rosterTestHarness";

const LEVEL_MESSAGE = "Level must be a whole number from 1 to 300, or blank.";

function levelText(name: string) {
  return screen.getByRole("button", { name: `Edit level for ${name}` });
}

describe("inline level edit", () => {
  it.each([
    ["250", 250],
    ["", null],
    ["007", 7],
  ])("commits %j as %s in one undo step", async (typed, expected) => {
    const user = userEvent.setup();
    const { record } = renderRoster([character("Ayla", "Hero", 200)]);
    await user.dblClick(levelText("Ayla"));
    const input = screen.getByRole("textbox", { name: "Edit level" });
    await user.clear(input);
    if (typed) await user.type(input, typed);
    await user.keyboard("{Enter}");
    expect(screen.queryByRole("textbox", { name: "Edit level" })).toBeNull();
    expect(record.data.characters[0].level).toBe(expected);
    expect(record.steps).toEqual([{ undoable: true }]);
  });

  it("keeps each row's stripe on its place when the edit moves a row", async () => {
    const user = userEvent.setup();
    const { container } = renderRoster(
      ["A", "B", "C", "D", "E"].map((name, i) => character(name, "Hero", 250 - i * 10)),
    );
    await user.dblClick(levelText("A"));
    const input = screen.getByRole("textbox", { name: "Edit level" });
    await user.clear(input);
    await user.type(input, "100{Enter}");
    const rows = [...container.querySelectorAll("tbody tr[data-character]")];
    expect(rows.map((row) => row.getAttribute("data-name"))).toEqual(["B", "C", "D", "E", "A"]);
    expect(rows.map((row) => row.classList.contains("even"))).toEqual([false, true, false, true, false]);
  });

  it.each(["0", "301", "12.5", "abc"])("refuses %j with the level message and keeps the level", async (typed) => {
    const user = userEvent.setup();
    const { record } = renderRoster([character("Ayla", "Hero", 200)]);
    await user.dblClick(levelText("Ayla"));
    const input = screen.getByRole("textbox", { name: "Edit level" });
    await user.clear(input);
    await user.type(input, `${typed}{Enter}`);
    expect(record.errors).toEqual([LEVEL_MESSAGE]);
    expect(record.steps).toEqual([]);
    expect(levelText("Ayla")).toHaveTextContent("200");
  });

  it("records one step for Enter without a change, and none for the blur of the removed editor", async () => {
    const user = userEvent.setup();
    const { record } = renderRoster([character("Ayla", "Hero", 200)]);
    levelText("Ayla").focus();
    await user.keyboard("{F2}");
    const input = screen.getByRole("textbox", { name: "Edit level" });
    expect(input).toHaveFocus();
    expect(input).toHaveValue("200");
    // The blur that removing a focused editor can cause arrives while the editor is still mounted.
    act(() => {
      fireEvent.keyDown(input, { key: "Enter" });
      fireEvent.blur(input);
    });
    await user.click(document.body);
    expect(record.steps).toHaveLength(1);
  });

  it("commits when the field is left, and Escape keeps the old value", async () => {
    const user = userEvent.setup();
    const { record } = renderRoster([character("Ayla", "Hero", 200)]);
    await user.dblClick(levelText("Ayla"));
    await user.type(screen.getByRole("textbox", { name: "Edit level" }), "{Backspace}{Backspace}{Backspace}220");
    await user.keyboard("{Escape}");
    expect(record.steps).toEqual([]);
    await user.dblClick(levelText("Ayla"));
    await user.type(screen.getByRole("textbox", { name: "Edit level" }), "{Backspace}{Backspace}{Backspace}230");
    await user.click(document.body);
    expect(record.data.characters[0].level).toBe(230);
    expect(record.steps).toHaveLength(1);
  });

  it("clears a name clash found by validation instead of committing", async () => {
    const user = userEvent.setup();
    // A stored roster that already breaks a rule: the edit's validation reports it.
    const { record } = renderRoster([character("Ayla", "Hero", 200), character(" ayla", "Hero", 100)]);
    await user.dblClick(levelText("Ayla"));
    await user.keyboard("{Enter}");
    expect(record.errors).toEqual(["A character with that name already exists."]);
    expect(record.steps).toEqual([]);
  });
});

describe("inline power edit", () => {
  it("takes grouped digits and an empty field removes the power", async () => {
    const user = userEvent.setup();
    const { record } = renderRoster([character("Ayla", "Hero", 200, { power: 1234 })]);
    const power = screen.getByRole("button", { name: "Edit power for Ayla" });
    expect(power).toHaveTextContent("1,234");
    await user.dblClick(power);
    const input = screen.getByRole("textbox", { name: "Edit power" });
    expect(input).toHaveValue("1,234");
    await user.clear(input);
    await user.type(input, "39353173{Enter}");
    expect(record.data.characters[0].power).toBe(39353173);
    await user.dblClick(screen.getByRole("button", { name: "Edit power for Ayla" }));
    await user.clear(screen.getByRole("textbox", { name: "Edit power" }));
    await user.keyboard("{Enter}");
    expect(record.data.characters[0].power).toBeNull();
    expect(screen.getByRole("button", { name: "Edit power for Ayla" })).toHaveTextContent("—");
  });
});

describe("rows", () => {
  it("shows Planned, empty job cells and goal cells up to the goal", () => {
    const { container } = renderRoster([character("Nova", "Kaiser", null, { goalLevel: 100 })]);
    const row = rowOf(container, "Nova");
    expect(levelText("Nova")).toHaveTextContent("Planned");
    expect(row.querySelector('[data-milestone="100"]')).toHaveClass("milestone", "goal");
    expect(row.querySelector('[data-milestone="100"]')).toHaveAttribute("title", "Level 100 · Goal: 100");
    expect(row.querySelector('[data-milestone="120"]')).toHaveClass("milestone");
    expect(row.querySelector('[data-milestone="120"]')).not.toHaveClass("goal");
    expect(row.querySelectorAll("input[type=checkbox]")).toHaveLength(0);
  });

  it("offers the 5th Job from level 200 and the 6th from 260; a tick is one undo step", async () => {
    const user = userEvent.setup();
    const { container, record } = renderRoster([character("Ayla", "Hero", 200)]);
    const row = rowOf(container, "Ayla");
    expect(row.querySelector('[data-milestone="job6"] input')).toBeNull();
    expect(row.querySelector('[data-milestone="200"]')).toHaveClass("complete");
    await user.click(screen.getByRole("checkbox", { name: "5th Job for Ayla" }));
    expect(record.data.characters[0].job5).toBe(true);
    expect(record.steps).toEqual([{ undoable: true }]);
    expect(screen.getByRole("checkbox", { name: "5th Job for Ayla" })).toBeChecked();
  });

  it("marks members and the 42nd member's row", () => {
    const list = [
      ...Array.from({ length: 42 }, (_, i) => character(`L${i + 1}`, "Hero", 250 - i)),
      character("Z1", "Zero", 290),
      character("Z2", "Zero", 280),
    ];
    const { container } = renderRoster(list);
    expect(rowOf(container, "Z2")).toHaveAttribute("data-contributes", "false");
    expect(rowOf(container, "L41")).toHaveClass("legion-boundary");
    expect(rowOf(container, "L41")).toHaveAttribute("data-contributes", "true");
    expect(rowOf(container, "L42")).toHaveAttribute("data-contributes", "false");
    expect(container.querySelectorAll(".legion-boundary")).toHaveLength(1);
  });

  it("selects a row on click and clears it on a second click or Escape", async () => {
    const user = userEvent.setup();
    const { container } = renderRoster([character("Ayla", "Hero", 200)]);
    const row = rowOf(container, "Ayla");
    await user.click(row.querySelector('[data-milestone="70"]')!);
    expect(row).toHaveClass("selected");
    await user.click(row.querySelector('[data-milestone="70"]')!);
    expect(row).not.toHaveClass("selected");
    await user.click(row.querySelector('[data-milestone="70"]')!);
    await user.keyboard("{Escape}");
    expect(row).not.toHaveClass("selected");
    await user.click(row.querySelector('[data-milestone="70"]')!);
    act(() => void window.dispatchEvent(new Event("cv.deselect")));
    expect(row).not.toHaveClass("selected");
  });

  it("opens the edit dialog on a double-click outside the number cells", async () => {
    const user = userEvent.setup();
    const { container, record } = renderRoster([character("Ayla", "Hero", 200)]);
    await user.dblClick(rowOf(container, "Ayla").querySelector('[data-milestone="70"]')!);
    await user.dblClick(rowOf(container, "Ayla").querySelector(".equipment-cell")!);
    screen.getByRole("button", { name: "Edit name for Ayla" }).focus();
    await user.keyboard("{Enter}");
    expect(record.edits).toEqual(["Ayla", "Ayla"]);
  });

  it.each([
    ["Full Roster", "No characters found. Add a character or paste your Excel roster."],
    ["Current Focus", "No characters in Current Focus. Use Add from Roster."],
  ] as const)("shows the %s empty text", (tab, text) => {
    renderRoster([character("Ayla", "Hero", 200)], { tab, settings: { search: "zzz" }, focus: ["Ayla"] });
    expect(screen.getByText(text)).toHaveClass("empty-state");
  });

  it("restores and reports the horizontal scroll of its tab", () => {
    const { container, record } = renderRoster([character("Ayla", "Hero", 200)], {
      settings: { scroll: { "Full Roster": 120 } },
    });
    const scroller = container.querySelector<HTMLDivElement>(".table-scroll")!;
    expect(scroller.scrollLeft).toBe(120);
    scroller.scrollLeft = 300;
    fireEvent.scroll(scroller);
    expect(record.scrolls.at(-1)).toEqual(["Full Roster", 300]);
    expect(scroller).toHaveClass("scrolled-x");
  });
});

describe("context menu", () => {
  function openMenu(container: HTMLElement, id: string, column = "70") {
    fireEvent.contextMenu(rowOf(container, id).querySelector(`[data-milestone="${column}"]`)!, {
      clientX: 40,
      clientY: 50,
    });
    return screen.getByRole("menu");
  }

  it("sets the goal from a job cell and offers Clear goal only with a goal", async () => {
    const user = userEvent.setup();
    const { container, record } = renderRoster([character("Ayla", "Hero", 200)]);
    let menu = openMenu(container, "Ayla", "job6");
    expect(rowOf(container, "Ayla")).toHaveClass("selected");
    expect(within(menu).queryByRole("menuitem", { name: "Clear goal" })).toBeNull();
    expect(within(menu).getAllByRole("menuitem")[0]).toHaveFocus();
    await user.click(within(menu).getByRole("menuitem", { name: "Set goal to level 260" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(record.data.characters[0].goalLevel).toBe(260);
    menu = openMenu(container, "Ayla");
    await user.click(within(menu).getByRole("menuitem", { name: "Clear goal" }));
    expect(record.data.characters[0].goalLevel).toBeNull();
  });

  it("lists the items in order and moves the focus around with the arrow keys", async () => {
    const user = userEvent.setup();
    const { container } = renderRoster([character("Ayla", "Hero", 200)], {
      tab: "Current Focus",
      focus: ["Ayla"],
      settings: { focusManual: true },
    });
    const menu = openMenu(container, "Ayla");
    const items = within(menu).getAllByRole("menuitem");
    expect(items.map((item) => item.textContent)).toEqual([
      "Set goal to level 70",
      "Remove from Current Focus",
      "View Equipment",
      "Edit",
      "Move up",
      "Move down",
      "Delete",
    ]);
    await user.keyboard("{ArrowUp}");
    expect(items.at(-1)).toHaveFocus();
    await user.keyboard("{ArrowDown}");
    expect(items[0]).toHaveFocus();
  });

  it("moves rows in manual focus order and changes nothing at the ends", async () => {
    const user = userEvent.setup();
    const list = ["A", "B", "C"].map((name) => character(name, "Hero", 200));
    const options = { tab: "Current Focus" as const, focus: ["A", "B", "C"], settings: { focusManual: true } };
    const { container, record } = renderRoster(list, options);
    await user.click(within(openMenu(container, "A")).getByRole("menuitem", { name: "Move up" }));
    await user.click(within(openMenu(container, "C")).getByRole("menuitem", { name: "Move down" }));
    expect(record.steps).toEqual([]);
    await user.click(within(openMenu(container, "C")).getByRole("menuitem", { name: "Move up" }));
    expect(record.data.focus).toEqual(["A", "C", "B"]);
  });

  it("deletes after the confirmation", async () => {
    const user = userEvent.setup();
    const { container, record } = renderRoster([character("Ayla", "Hero", 200), character("Bo", "Hero", 100)]);
    await user.click(within(openMenu(container, "Ayla")).getByRole("menuitem", { name: "Delete" }));
    expect(record.data.characters.map((c) => c.id)).toEqual(["Bo"]);
  });
});

describe("drag reordering", () => {
  function drag(container: HTMLElement, from: string, to: string) {
    const store = new Map<string, string>();
    const dataTransfer = {
      setData: (type: string, value: string) => store.set(type, value),
      getData: (type: string) => store.get(type) ?? "",
      effectAllowed: "",
    };
    fireEvent.dragStart(rowOf(container, from), { dataTransfer });
    fireEvent.dragOver(rowOf(container, to), { dataTransfer });
    fireEvent.drop(rowOf(container, to), { dataTransfer });
    fireEvent.dragEnd(rowOf(container, from), { dataTransfer });
  }

  const list = ["A", "B", "C"].map((name) => character(name, "Hero", 200));

  it.each([
    ["C", "A", ["C", "A", "B"]],
    ["A", "C", ["B", "C", "A"]],
  ])("dragging %s onto %s gives %o", (from, to, expected) => {
    const { container, record } = renderRoster(list, {
      tab: "Current Focus",
      focus: ["A", "B", "C"],
      settings: { focusManual: true },
    });
    expect(rowOf(container, from)).toHaveAttribute("draggable", "true");
    drag(container, from, to);
    expect(record.data.focus).toEqual(expected);
    expect([...container.querySelectorAll("tbody tr")].map((row) => row.getAttribute("data-character"))).toEqual(
      expected,
    );
  });

  it("does nothing on the same row or outside manual order", () => {
    const manual = renderRoster(list, {
      tab: "Current Focus",
      focus: ["A", "B", "C"],
      settings: { focusManual: true },
    });
    drag(manual.container, "B", "B");
    expect(manual.record.steps).toEqual([]);
    manual.unmount();
    const automatic = renderRoster(list, { tab: "Current Focus", focus: ["A", "B", "C"] });
    expect(rowOf(automatic.container, "A")).not.toHaveAttribute("draggable");
    drag(automatic.container, "C", "A");
    expect(automatic.record.steps).toEqual([]);
  });
});

describe("portrait preview card", () => {
  const shown: { id: string; anchor: unknown }[] = [];
  const preview = {
    Card: ({ character: shownCharacter, anchor }: { character: { id: string }; anchor: unknown }) => {
      shown.push({ id: shownCharacter.id, anchor });
      return <div data-testid="preview">{shownCharacter.id}</div>;
    },
    hasContent: () => true,
  };

  beforeEach(() => {
    shown.length = 0;
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
      const rect = (top: number, bottom: number, left = 0) => ({
        top,
        bottom,
        left,
        right: left + 100,
        width: 100,
        height: bottom - top,
        x: left,
        y: top,
        toJSON: () => "",
      });
      if (this.tagName === "TR") {
        const index = [...(this.parentElement?.children ?? [])].indexOf(this);
        return rect(100 + index * 32, 132 + index * 32) as DOMRect;
      }
      if (this.tagName === "THEAD") return rect(56, 100) as DOMRect;
      if (this.classList.contains("table-scroll")) return rect(56, 600, 10) as DOMRect;
      return rect(0, 0) as DOMRect;
    });
  });
  afterEach(() => vi.restoreAllMocks());

  it("shows the selected character beside its row, centred on the click, and none while the menu is open", () => {
    const { container } = renderRoster([character("Ayla", "Hero", 200), character("Bo", "Hero", 100)], { preview });
    expect(screen.queryByTestId("preview")).toBeNull();
    fireEvent.click(rowOf(container, "Bo").querySelector('[data-milestone="70"]')!, { clientX: 300 });
    expect(screen.getByTestId("preview")).toHaveTextContent("Bo");
    expect(shown.at(-1)).toEqual({
      id: "Bo",
      anchor: { x: 300, top: 132, bottom: 164, below: 4, above: 4, center: true },
    });
    fireEvent.contextMenu(rowOf(container, "Bo").querySelector('[data-milestone="70"]')!);
    expect(screen.queryByTestId("preview")).toBeNull();
  });

  it("follows the hovered row after 300 ms when hover previews are on, and drops the portrait's own card", () => {
    vi.useFakeTimers();
    try {
      const { container } = renderRoster([character("Ayla", "Hero", 200)], {
        preview,
        settings: { portraitPreview: { hover: true, select: true, position: "left" } },
      });
      expect(rowOf(container, "Ayla").querySelector(".f0 .hover-anchor")).toBeNull();
      fireEvent.mouseOver(rowOf(container, "Ayla").querySelector('[data-milestone="70"]')!, {
        clientX: 50,
        clientY: 110,
      });
      act(() => void vi.advanceTimersByTime(299));
      expect(screen.queryByTestId("preview")).toBeNull();
      act(() => void vi.advanceTimersByTime(1));
      expect(shown.at(-1)).toEqual({
        id: "Ayla",
        anchor: { x: 14, top: 100, bottom: 132, below: 4, above: 4, center: false },
      });
      fireEvent.mouseLeave(container.querySelector("tbody")!);
      expect(screen.queryByTestId("preview")).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it("keeps the portrait's hover card while no preview card exists", () => {
    const { container } = renderRoster([character("Ayla", "Hero", 200)], {
      settings: { portraitPreview: { hover: true, select: true, position: "cursor" } },
    });
    expect(rowOf(container, "Ayla").querySelector(".f0 .hover-anchor")).not.toBeNull();
  });
});
