// Column geometry of the roster table: frozen columns and the milestone column groups.
import type { MilestoneColumn } from "../model/legionRules";
import { MILESTONE_COLUMNS, milestoneColumnLevel } from "../model/milestones";
import type { Settings } from "../model/plannerData";

export type MilestoneGroup = "early" | "mid" | "late";
export type ColumnSetting = Settings["columns"];

/** Widths of the frozen columns, left to right. */
export const FROZEN_COLUMN_WIDTHS: readonly number[] = [32, 116, 140, 60, 44, 28, 92];

/** Left offsets of the frozen columns: the sum of the widths before each. */
export const FROZEN_COLUMN_OFFSETS: readonly number[] = FROZEN_COLUMN_WIDTHS.map((_, index) =>
  FROZEN_COLUMN_WIDTHS.slice(0, index).reduce((sum, width) => sum + width, 0),
);

export const FROZEN_TOTAL_WIDTH = FROZEN_COLUMN_WIDTHS.reduce((sum, width) => sum + width, 0);

export function milestoneGroup(column: MilestoneColumn | string): MilestoneGroup {
  const level = milestoneColumnLevel(column);
  if (level < 200) return "early";
  if (level < 260) return "mid";
  return "late";
}

/** The "60" cells carry 2 px more left padding, so that column is 2 px wider. */
export function milestoneColWidth(column: MilestoneColumn | string, columns: ColumnSetting): number {
  return columns[milestoneGroup(column)] + (column === "60" ? 2 : 0);
}

export function milestoneIconSize(column: MilestoneColumn | string, columns: ColumnSetting): number {
  const groupWidth = columns[milestoneGroup(column)];
  return Math.max(10, Math.min(27, groupWidth - 2, columns.header - 14));
}

export function rosterTableWidth(columns: ColumnSetting): number {
  return MILESTONE_COLUMNS.reduce((sum, column) => sum + milestoneColWidth(column, columns), FROZEN_TOTAL_WIDTH);
}
