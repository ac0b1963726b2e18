// The member grade of a class's best character, with what the next grade takes.
import { nextGrade } from "../model/legionRules";
import type { ClassReferenceRow } from "./classReferenceRows";

export function gradeTooltip(row: ClassReferenceRow): string {
  const { best, grade, outsideTop42 } = row.mine;
  const first = grade
    ? `Legion grade ${grade}`
    : row.name === "Zero"
      ? "Not a Legion member yet (Zero counts from level 130)"
      : "Not a Legion member yet (counts from level 60)";
  const next = nextGrade(row.name, best?.level ?? null);
  const lines = [first, next ? `Next: ${next.grade} at level ${next.level}` : "Highest grade"];
  if (outsideTop42) lines.push("Not in your top 42 — this bonus is not active");
  return lines.join("\n");
}

export function GradeBadge({ row }: { row: ClassReferenceRow }) {
  const { best, grade, outsideTop42 } = row.mine;
  if (!best) return <span className="muted">—</span>;
  const classes = ["grade-badge", grade ? `grade-${grade.toLowerCase()}` : "grade-none", outsideTop42 ? "inactive" : ""]
    .filter((part) => part !== "")
    .join(" ");
  return (
    <span className={classes} title={gradeTooltip(row)}>
      {grade ?? "–"}
    </span>
  );
}
