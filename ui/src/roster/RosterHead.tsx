// Column group and headings of the roster table.
import { memo } from "react";
import { jobColumn, MILESTONE_COLUMNS, MILESTONE_ICONS, MILESTONE_LABELS, milestoneTitle } from "../model/milestones";
import type { ColumnSettings } from "../model/plannerData";
import { FROZEN_HEADINGS, FROZEN_STYLES, frozenClass } from "./rosterColumns";
import { FROZEN_COLUMN_WIDTHS, milestoneColWidth, milestoneIconSize } from "./rosterLayout";

interface RosterHeadProps {
  columns: ColumnSettings;
}

function headingText(column: string): string {
  return jobColumn(column)?.label ?? column;
}

function RosterHeadView({ columns }: RosterHeadProps) {
  return (
    <>
      <colgroup>
        {FROZEN_COLUMN_WIDTHS.map((width, index) => (
          <col key={`f${index}`} style={{ width }} />
        ))}
        {MILESTONE_COLUMNS.map((column) => (
          <col key={column} style={{ width: milestoneColWidth(column, columns) }} />
        ))}
      </colgroup>
      <thead>
        <tr>
          {FROZEN_HEADINGS.map((heading, index) => (
            <th
              key={index}
              className={heading.numeric ? `${frozenClass(index)} numeric` : frozenClass(index)}
              style={FROZEN_STYLES[index]}
              aria-label={heading.ariaLabel}
            >
              {heading.text}
            </th>
          ))}
          {MILESTONE_COLUMNS.map((column) => {
            const title = milestoneTitle(column);
            const icon = MILESTONE_ICONS[column];
            const size = milestoneIconSize(column, columns);
            const ranked = MILESTONE_LABELS[column] !== undefined;
            return (
              <th
                key={column}
                className={ranked ? "milestone-head rank-milestone" : "milestone-head"}
                data-milestone={column}
                title={title}
                tabIndex={0}
              >
                {icon && <img src={icon} alt={title} width={size} height={size} draggable={false} />}
                <span>{headingText(column)}</span>
              </th>
            );
          })}
        </tr>
      </thead>
    </>
  );
}

export const RosterHead = memo(
  RosterHeadView,
  (a, b) =>
    a.columns.early === b.columns.early &&
    a.columns.mid === b.columns.mid &&
    a.columns.late === b.columns.late &&
    a.columns.header === b.columns.header,
);
