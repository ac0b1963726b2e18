// Blank rows that stand for the roster rows not drawn, keeping the scroll height exact.
import { MILESTONE_COLUMNS } from "../model/milestones";
import { FROZEN_COLUMN_WIDTHS } from "./rosterLayout";

const COLUMN_COUNT = FROZEN_COLUMN_WIDTHS.length + MILESTONE_COLUMNS.length;

export function SpacerRow({ height }: { height: number }) {
  return (
    <tr className="roster-spacer" aria-hidden="true">
      <td colSpan={COLUMN_COUNT} style={{ height }} />
    </tr>
  );
}

/** Two rows above the drawn ones, so that each drawn row keeps its odd or even place. */
export function SpacerRows({ height }: { height: number }) {
  return (
    <>
      <SpacerRow height={height} />
      <SpacerRow height={0} />
    </>
  );
}
