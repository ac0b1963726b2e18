import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { vi } from "vitest";
import { defaultPlannerData, type Character, type PlannerData } from "../model/plannerData";
import { character } from "../model/testRoster";
import { CardMilestone } from "./CardMilestone";
import { CompactCard } from "./CompactCard";
import { CompactView } from "./CompactView";

async function renderCard(hero: Character, roster: Character[] = [hero]) {
  const onUpdate = vi.fn();
  const onError = vi.fn();
  render(<CompactCard character={hero} roster={roster} onUpdate={onUpdate} onError={onError} />);
  await act(async () => {});
  return { onUpdate, onError };
}

const value = (label: string) => screen.getByRole("button", { name: label });
const editor = (label: string) => screen.getByRole("textbox", { name: label });

test.each<[string, number | null, number | null, string, string, string]>([
  ["249 of 250", 249, 250, "1 to go", "1 level to goal", "100%"],
  ["100 of 300", 100, 300, "200 to go", "200 levels to goal", "33%"],
  ["260 of 250", 260, 250, "Goal reached", "Goal reached", "100%"],
  ["planned with a goal", null, 250, "No goal", "Set a goal level to track progress", "0%"],
])("progress bar: %s", async (_, level, goalLevel, caption, title, width) => {
  await renderCard(character("Ayla", "Hero", level, { goalLevel }));
  const bar = document.querySelector(".card-progress") as HTMLElement;
  expect(bar).toHaveTextContent(caption);
  expect(bar).toHaveAttribute("title", title);
  expect((bar.querySelector(".card-progress-fill") as HTMLElement).style.width).toBe(width);
  expect(bar.classList.contains("none")).toBe(level === null);
});

test("values: Planned, dashes and grouped power; the goal's map still shows without a level", async () => {
  await renderCard(character("Ayla", "Hero", null, { goalLevel: 250, power: 39353173 }));
  expect(value("Edit Level for Ayla")).toHaveTextContent("Planned");
  expect(value("Edit Goal for Ayla")).toHaveTextContent("250");
  expect(value("Edit CP for Ayla")).toHaveTextContent("39,353,173");
  expect(screen.getByRole("img", { name: "Labyrinth of Suffering" })).toBeInTheDocument();
});

test.each<[number | null, string | null]>([
  [199, null],
  [null, null],
  [227, "Arcana (225+)"],
  [300, "Tynerum (300+)"],
])("CardMilestone(%s)", (level, title) => {
  const { container } = render(<CardMilestone level={level} />);
  const mark = container.firstElementChild!;
  if (title === null) {
    expect(mark).toHaveClass("card-milestone", "empty");
    expect(mark).toHaveAttribute("aria-hidden", "true");
  } else expect(mark).toHaveAttribute("title", title);
});

test("Enter commits once, even with the blur that follows", async () => {
  const { onUpdate } = await renderCard(character("Ayla", "Hero", 200));
  fireEvent.doubleClick(value("Edit Level for Ayla"));
  const input = editor("Edit Level for Ayla");
  expect(input).toHaveFocus();
  fireEvent.change(input, { target: { value: "210" } });
  fireEvent.keyDown(input, { key: "Enter" });
  fireEvent.blur(input);
  expect(onUpdate).toHaveBeenCalledTimes(1);
  expect(onUpdate.mock.calls[0][0]).toMatchObject({ id: "Ayla", level: 210 });
});

test.each<[string, string, string, string, Partial<Character>]>([
  ["a cleared goal", "Edit Goal for Ayla", "250", " ", { goalLevel: null }],
  ["a new power", "Edit CP for Ayla", "1,000", "2,500", { power: 2500 }],
])("leaving the field commits %s as one update", async (_, label, startText, typed, changed) => {
  const { onUpdate } = await renderCard(character("Ayla", "Hero", 200, { goalLevel: 250, power: 1000 }));
  fireEvent.keyDown(value(label), { key: "F2" });
  expect(editor(label)).toHaveValue(startText);
  fireEvent.change(editor(label), { target: { value: typed } });
  fireEvent.blur(editor(label));
  expect(onUpdate).toHaveBeenCalledTimes(1);
  expect(onUpdate.mock.calls[0][0]).toMatchObject(changed);
});

test("an unchanged value and Escape send nothing; Escape goes no further", async () => {
  const { onUpdate, onError } = await renderCard(character("Ayla", "Hero", 200));
  fireEvent.doubleClick(value("Edit Level for Ayla"));
  fireEvent.keyDown(editor("Edit Level for Ayla"), { key: "Enter" });
  const outer = vi.fn();
  window.addEventListener("keydown", outer);
  try {
    fireEvent.doubleClick(value("Edit Level for Ayla"));
    fireEvent.change(editor("Edit Level for Ayla"), { target: { value: "250" } });
    fireEvent.keyDown(editor("Edit Level for Ayla"), { key: "Escape" });
  } finally {
    window.removeEventListener("keydown", outer);
  }
  expect(outer).not.toHaveBeenCalled();
  expect(value("Edit Level for Ayla")).toHaveTextContent("200");
  expect(onUpdate).not.toHaveBeenCalled();
  expect(onError).not.toHaveBeenCalled();
});

test.each<[string, string, string]>([
  ["301 as a level", "Edit Level for Ayla", "Level must be a whole number from 1 to 300, or blank."],
  ["301 as a goal", "Edit Goal for Ayla", "Level must be a whole number from 1 to 300, or blank."],
  ["letters as power", "Edit CP for Ayla", ""],
])("%s goes to the error callback and keeps the old value", async (_, label, message) => {
  const { onUpdate, onError } = await renderCard(character("Ayla", "Hero", 200));
  fireEvent.doubleClick(value(label));
  // The power editor drops letters as they are typed: nothing left to refuse, nothing changed.
  fireEvent.change(editor(label), { target: { value: label.includes("CP") ? "abc" : "301" } });
  fireEvent.keyDown(editor(label), { key: "Enter" });
  if (message) expect(onError).toHaveBeenCalledWith(message);
  expect(onUpdate).not.toHaveBeenCalled();
});

test("the roster check runs: a card of a clashing roster reports the planner's message", async () => {
  const hero = character("Ayla", "Hero", 200);
  const { onError, onUpdate } = await renderCard(hero, [hero, character("ayla", "Bishop", 100, { id: "other" })]);
  fireEvent.doubleClick(value("Edit Level for Ayla"));
  fireEvent.change(editor("Edit Level for Ayla"), { target: { value: "201" } });
  fireEvent.keyDown(editor("Edit Level for Ayla"), { key: "Enter" });
  expect(onError).toHaveBeenCalledWith("A character with that name already exists.");
  expect(onUpdate).not.toHaveBeenCalled();
});

function focusData(manual: boolean): PlannerData {
  const data = defaultPlannerData();
  data.characters = [character("Low", "Hero", 150), character("High", "Bishop", 280), character("Mid", "Aran", 220)];
  data.focus = ["Low", "gone", "High", "Mid"];
  data.settings.focusManual = manual;
  return data;
}

test.each([
  [false, ["High", "Mid", "Low"]],
  [true, ["Low", "High", "Mid"]],
])("cards follow the Current Focus order (manual: %s), missing ids skipped", async (manual, order) => {
  render(<CompactView data={focusData(manual)} onUpdate={vi.fn()} onError={vi.fn()} />);
  await act(async () => {});
  const view = screen.getByRole("main");
  expect(view).toHaveClass("compact-view");
  expect(view.style.getPropertyValue("--card-width")).toBe("300px");
  expect(
    within(view)
      .getAllByRole("article")
      .map((card) => card.getAttribute("aria-label")),
  ).toEqual(order);
});

test("an empty Current Focus shows the empty state", () => {
  render(<CompactView data={defaultPlannerData()} onUpdate={vi.fn()} onError={vi.fn()} />);
  expect(screen.getByText("No characters in Current Focus.")).toBeInTheDocument();
});
