import { render, screen, within } from "@testing-library/react";
import { CLASS_TABLE } from "../model/legionRules";
import { defaultPlannerData, type Character, type PlannerData, type Settings } from "../model/plannerData";
import { character } from "../model/testRoster";
import { classReferenceRows } from "./classReferenceRows";
import { ClassReferenceTable } from "./ClassReferenceTable";

function planner(list: Character[], settings: Partial<Settings> = {}): PlannerData {
  const data = defaultPlannerData();
  data.characters = list;
  Object.assign(data.settings, settings);
  return data;
}

// The tab compares with the default collation, which follows the locale; expectations use the same one.
const collator = new Intl.Collator();
const names = (data: PlannerData) => classReferenceRows(data).map((row) => row.name);

function rowOf(name: string): HTMLElement {
  return screen.getByText(name, { selector: ".class-name strong" }).closest("tr")!;
}

describe("class reference rows", () => {
  it.each<[Partial<Settings>, string[] | number]>([
    [{ classSearch: " zero" }, []],
    [{ classSearch: "ZERO" }, ["Zero"]],
    [{ classSearch: "mage" }, ["Battle Mage", "F/P Mage", "I/L Mage"].sort(collator.compare)],
    [{ raceFilter: "Cygnus" }, 6],
    [{ typeFilter: "Thief/Pirate" }, ["Xenon"]],
    [{ raceFilter: "Explorer", typeFilter: "Mage" }, ["Bishop", "F/P Mage", "I/L Mage"].sort(collator.compare)],
    [{ classOwnership: "owned" }, ["Hero", "Zero"]],
    [{ classOwnership: "missing" }, 52],
  ])("filters with %o", (settings, expected) => {
    const data = planner([character("A", "Hero", 200), character("B", "Zero", null)], settings);
    if (typeof expected === "number") expect(names(data)).toHaveLength(expected);
    else expect(names(data)).toEqual(expected);
  });

  it("sorts by race with ties in class name order", () => {
    const rows = classReferenceRows(planner([], { classSort: "race" }));
    const explorers = rows.filter((row) => row.race === "Explorer").map((row) => row.name);
    const first = rows.findIndex((row) => row.race === "Explorer");
    expect(rows.slice(first, first + explorers.length).map((row) => row.name)).toEqual(
      [...explorers].sort(collator.compare),
    );
    const races = rows.map((row) => row.race);
    expect(races).toEqual([...races].sort(collator.compare));
  });

  it("sorts by level with unlevelled and missing classes last, in name order", () => {
    const data = planner([character("A", "Hero", 200), character("B", "Bishop", 250), character("C", "Zero", null)], {
      classSort: "level",
    });
    const rows = names(data);
    expect(rows.slice(0, 2)).toEqual(["Bishop", "Hero"]);
    const rest = CLASS_TABLE.map((entry) => entry.name).filter((name) => name !== "Bishop" && name !== "Hero");
    expect(rows.slice(2)).toEqual(rest.sort(collator.compare));
  });
});

describe("Classes tab", () => {
  it("shows an empty roster as all missing", () => {
    render(<ClassReferenceTable data={planner([])} />);
    expect(screen.getByText("Your character")).toHaveAttribute("title", "You own 0 of 54 classes");
    const row = rowOf("Hero");
    expect(row).toHaveClass("missing");
    expect(within(row).getByText("Missing")).toHaveClass("muted");
    expect(within(row).getByText("—")).toHaveClass("muted");
    expect(screen.getAllByText("Missing")).toHaveLength(54);
  });

  it("counts a class with an unlevelled character as owned, with its first grade and link rank to come", () => {
    render(<ClassReferenceTable data={planner([character("Pl", "Hero", null), character("Zed", "Zero", null)])} />);
    const hero = rowOf("Hero");
    expect(hero).toHaveClass("owned");
    expect(within(hero).getByText("Planned")).toBeInTheDocument();
    const badge = hero.querySelector(".grade-badge")!;
    expect(badge).toHaveTextContent("–");
    expect(badge).toHaveClass("grade-none");
    expect(badge.getAttribute("title")).toBe("Not a Legion member yet (counts from level 60)\nNext: B at level 60");
    const link = hero.querySelector(".link-rank")!;
    expect(link).toHaveTextContent("–");
    expect(link).toHaveClass("link-0");
    expect(link).toHaveAttribute("title", "Link skill rank 0 · next at level 70");
    const zero = rowOf("Zero");
    expect(zero.querySelector(".grade-badge")!.getAttribute("title")).toBe(
      "Not a Legion member yet (Zero counts from level 130)\nNext: B at level 130",
    );
    expect(within(zero).getByText("Story")).toHaveAttribute(
      "title",
      "Zero's link skill rank follows story progression",
    );
    expect(screen.getByText("Your character")).toHaveAttribute("title", "You own 2 of 54 classes");
  });

  it("fades the grade and strikes the bonus of a class outside the top 42", () => {
    const heroes = Array.from({ length: 42 }, (_, i) => character(`H${i}`, "Hero", 250));
    render(<ClassReferenceTable data={planner([...heroes, character("Bis", "Bishop", 100)])} />);
    const bishop = rowOf("Bishop");
    const badge = bishop.querySelector(".grade-badge")!;
    expect(badge).toHaveClass("grade-badge", "grade-a", "inactive");
    expect(badge.getAttribute("title")).toBe(
      "Legion grade A\nNext: S at level 140\nNot in your top 42 — this bonus is not active",
    );
    const chip = within(bishop).getByText("Now: INT: +20");
    expect(chip).toHaveClass("bonus-now", "inactive");
    expect(chip).toHaveAttribute("title", "Not in your top 42 — not active");
    const hero = rowOf("Hero");
    expect(within(hero).getByText("+41")).toHaveAttribute("title", "42 characters of this class");
    expect(hero.querySelector(".grade-badge")!.getAttribute("title")).toBe("Legion grade SSS\nHighest grade");
    expect(within(hero).getByText("Now: STR: +100")).toHaveAttribute("title", "Your current member bonus");
    expect(hero.querySelector(".link-rank")).toHaveAttribute("title", "Link skill rank 3");
  });
});
