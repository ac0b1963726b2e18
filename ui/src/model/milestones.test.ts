import {
  MILESTONE_COLUMNS,
  MILESTONE_MAPS,
  milestoneForLevel,
  milestoneState,
  milestoneTitle,
  type MilestoneColumn,
} from "./milestones";
import { character } from "./testRoster";

test("31 columns: the job columns right after 200 and 260", () => {
  expect(MILESTONE_COLUMNS).toHaveLength(31);
  expect(MILESTONE_COLUMNS.slice(7, 11)).toEqual(["180", "200", "job5", "205"]);
  expect(MILESTONE_COLUMNS.slice(21, 24)).toEqual(["260", "job6", "265"]);
});

test("21 maps from 200 to 300, lowest first, each with its name and icon", () => {
  expect(MILESTONE_MAPS.map((map) => map.level)).toEqual(Array.from({ length: 21 }, (_, i) => 200 + i * 5));
  expect(MILESTONE_MAPS[0]).toEqual({
    level: 200,
    name: "Vanishing Journey",
    image: "/assets/Milestones/200_vanishing-journey_png.png",
  });
  expect(MILESTONE_MAPS.every((map) => map.name !== "" && map.image.startsWith("/assets/Milestones/"))).toBe(true);
});

test.each([
  [200, 250, 200, "complete"],
  [200, 250, 250, "goal"],
  [200, 250, 255, ""],
  [null, 100, 60, "goal"],
  [null, 100, 100, "goal"],
  [null, 100, 120, ""],
  [250, 200, 220, "complete"],
  [250, 200, 260, ""], // a goal below the level adds nothing
  [null, null, 60, ""],
])("level %s, goal %s, milestone %i: %j", (level, goalLevel, milestone, state) => {
  expect(milestoneState(character("c", "Hero", level, { goalLevel }), milestone)).toBe(state);
});

test.each([
  ["150", "Level 150"],
  ["60", "Level 60\nLegion Rank B"],
  ["200", "Level 200\nVanishing Journey\nLegion Rank SS"],
  ["210", "Level 210\nChu Chu Island\nLink Skill Rank 3"],
  ["265", "Level 265\nHotel Arcus"],
  ["job5", "5th Job"],
  ["job6", "6th Job"],
] as [MilestoneColumn, string][])("milestoneTitle(%s)", (column, title) => {
  expect(milestoneTitle(column)).toBe(title);
});

test.each([
  [null, null],
  [undefined, null],
  [Number.NaN, null],
  [Number.POSITIVE_INFINITY, null],
  [199, null],
  [200, "Vanishing Journey"],
  [224, "Lachelein"],
  [300, "Tynerum"],
  [350, "Tynerum"],
])("milestoneForLevel(%s)", (level, name) => {
  expect(milestoneForLevel(level)?.name ?? null).toBe(name);
});
