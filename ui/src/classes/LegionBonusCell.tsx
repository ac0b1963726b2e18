// A class's member bonus, with the value that currently applies.
import type { ClassReferenceRow } from "./classReferenceRows";

export function LegionBonusCell({ row }: { row: ClassReferenceRow }) {
  const { bonus, outsideTop42 } = row.mine;
  return (
    <>
      <div className="legion-bonus">{row.legion}</div>
      {bonus !== "" && (
        <span
          className={outsideTop42 ? "bonus-now inactive" : "bonus-now"}
          title={outsideTop42 ? "Not in your top 42 — not active" : "Your current member bonus"}
        >
          Now: {bonus}
        </span>
      )}
    </>
  );
}
