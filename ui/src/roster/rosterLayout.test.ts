import { COLUMN_DEFAULTS } from "../model/plannerData";
import { MILESTONE_COLUMNS } from "../model/legionRules";
import { clampMenuPosition } from "./clampMenuPosition";
import {
  FROZEN_COLUMN_OFFSETS,
  milestoneColWidth,
  milestoneGroup,
  milestoneIconSize,
  rosterTableWidth,
} from "./rosterLayout";

describe("milestone columns", () => {
  it.each([
    ["60", "early"],
    ["180", "early"],
    ["200", "mid"],
    ["job5", "mid"],
    ["255", "mid"],
    ["260", "late"],
    ["job6", "late"],
    ["300", "late"],
  ])("column %s is in the %s group", (column, group) => {
    expect(milestoneGroup(column)).toBe(group);
  });

  it("splits the 31 columns 8 early, 13 mid and 10 late", () => {
    const counts = { early: 0, mid: 0, late: 0 };
    for (const column of MILESTONE_COLUMNS) counts[milestoneGroup(column)]++;
    expect(counts).toEqual({ early: 8, mid: 13, late: 10 });
  });

  it("gives the default table 1,496 px, the 60 column 2 px extra", () => {
    expect(milestoneColWidth("60", COLUMN_DEFAULTS)).toBe(27);
    expect(milestoneColWidth("70", COLUMN_DEFAULTS)).toBe(25);
    expect(rosterTableWidth(COLUMN_DEFAULTS)).toBe(1496);
    expect(FROZEN_COLUMN_OFFSETS).toEqual([0, 32, 148, 288, 348, 392, 420]);
  });

  it.each([
    [{ early: 25, mid: 34, late: 34, header: 44 }, "60", 23],
    [{ early: 25, mid: 34, late: 34, header: 44 }, "200", 27],
    [{ early: 25, mid: 34, late: 34, header: 30 }, "200", 16],
    [{ early: 16, mid: 16, late: 16, header: 80 }, "300", 14],
    [{ early: 60, mid: 60, late: 11, header: 80 }, "300", 10],
  ])("icon size for %o at %s is %i", (columns, column, size) => {
    expect(milestoneIconSize(column, columns)).toBe(size);
  });
});

describe("small functions", () => {
  it.each([
    [[100, 100, 150, 80, 1000, 800], { left: 100, top: 100 }],
    [[990, 790, 150, 80, 1000, 800], { left: 844, top: 714 }],
    [[-5, 2, 150, 80, 1000, 800], { left: 6, top: 6 }],
    [[50, 50, 300, 300, 200, 200], { left: 6, top: 6 }],
  ])("clamps the menu %o to %o", (args, expected) => {
    const [x, y, w, h, vw, vh] = args;
    expect(clampMenuPosition(x, y, w, h, vw, vh)).toEqual(expected);
  });
});
