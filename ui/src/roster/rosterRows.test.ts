import { defaultPlannerData, type Character, type PlannerData, type Settings } from "../model/plannerData";
import { character, characters } from "../model/testRoster";
import { focusHighlightClasses, rosterRows, type RosterTab } from "./rosterRows";

function planner(list: Character[], settings: Partial<Settings> = {}, focus: string[] = []): PlannerData {
  const data = defaultPlannerData();
  data.characters = list;
  data.focus = focus;
  Object.assign(data.settings, settings);
  return data;
}

/** n eligible characters with distinct levels, highest first: L1 at 250, L2 at 249, … */
function eligible(n: number): Character[] {
  return Array.from({ length: n }, (_, i) => character(`L${i + 1}`, "Hero", 250 - i));
}

describe("Legion boundary", () => {
  it.each<[string, number, Partial<Settings>, RosterTab, string]>([
    ["42 eligible", 42, {}, "Full Roster", "L42"],
    ["50 eligible", 50, {}, "Full Roster", "L42"],
    ["41 eligible", 41, {}, "Full Roster", ""],
    ["a search text", 42, { search: "l" }, "Full Roster", ""],
    ["a class filter", 42, { classFilter: "Hero" }, "Full Roster", ""],
    ["another sort", 42, { sort: "name" }, "Full Roster", ""],
    ["the Current Focus tab", 42, {}, "Current Focus", ""],
  ])("with %s marks %s", (_, count, settings, tab, expected) => {
    const list = eligible(count);
    const result = rosterRows(
      planner(
        list,
        settings,
        list.map((c) => c.id),
      ),
      tab,
    );
    expect(result.boundaryId).toBe(expected);
  });

  it("lets a second Zero stand above the line without being a member", () => {
    const list = [...eligible(42), character("Z1", "Zero", 280), character("Z2", "Zero", 270)];
    const { rows, members, boundaryId } = rosterRows(planner(list), "Full Roster");
    expect(rows.slice(0, 2).map((c) => c.id)).toEqual(["Z1", "Z2"]);
    expect(members.has("Z1")).toBe(true);
    expect(members.has("Z2")).toBe(false);
    expect(boundaryId).toBe("L41");
    const below = rows.slice(rows.findIndex((c) => c.id === boundaryId) + 1);
    expect(below.every((c) => !members.has(c.id))).toBe(true);
  });
});

describe("rows", () => {
  const list = [
    character("Alpha", "Hero", 200, { power: 5 }),
    character("beta", "Zero", 250, { power: 9 }),
    character("Gamma", "Hero", null, { power: null }),
    character("Delta", "Bishop", 180, { power: 7 }),
  ];

  it.each<[Partial<Settings>, string[]]>([
    [{}, ["beta", "Alpha", "Delta", "Gamma"]],
    [{ sort: "power" }, ["beta", "Delta", "Alpha", "Gamma"]],
    [{ search: "HERO" }, ["Alpha", "Gamma"]],
    [{ search: "a h" }, ["Alpha", "Gamma"]],
    [{ search: " hero" }, ["Alpha", "Gamma"]],
    [{ search: "hero " }, []],
    [{ classFilter: "Bishop" }, ["Delta"]],
  ])("Full Roster with %o", (settings, expected) => {
    expect(rosterRows(planner(list, settings), "Full Roster").rows.map((c) => c.id)).toEqual(expected);
  });

  it.each<[Partial<Settings>, string[]]>([
    [{}, ["beta", "Alpha", "Gamma"]],
    [{ focusManual: true }, ["Gamma", "Alpha", "beta"]],
    [{ focusManual: true, search: "hero" }, ["Gamma", "Alpha"]],
    [{ focusManual: true, classFilter: "Zero" }, ["beta"]],
  ])("Current Focus with %o", (settings, expected) => {
    const data = planner(list, settings, ["Gamma", "Alpha", "beta"]);
    expect(rosterRows(data, "Current Focus").rows.map((c) => c.id)).toEqual(expected);
  });

  it("highlights only characters in focus, one class per switch that is on", () => {
    const highlights = { tint: true, stripe: false, name: true, star: true, outline: true };
    expect(focusHighlightClasses(highlights, true)).toBe("focus-tint focus-name focus-star focus-outline");
    expect(focusHighlightClasses(highlights, false)).toBe("");
  });

  it("takes characters counted as eligible only from level 60", () => {
    const few = [...characters(41, "H", "Hero", 60), character("Low", "Hero", 59)];
    expect(rosterRows(planner(few), "Full Roster").boundaryId).toBe("");
  });
});
