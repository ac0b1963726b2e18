// Member grades and link-skill ranks that a class reaches by level, and the member bonus at a grade.

export type MemberGrade = "B" | "A" | "S" | "SS" | "SSS";

export const GRADES: readonly MemberGrade[] = ["B", "A", "S", "SS", "SSS"];
export const GRADE_LEVELS: readonly number[] = [60, 100, 140, 200, 250];
export const ZERO_GRADE_LEVELS: readonly number[] = [130, 160, 180, 200, 250];
export const LINK_RANK_LEVELS: readonly number[] = [70, 120, 210];

// Zero has grade levels of its own and no link rank by level.
const ZERO = "Zero";

function gradeLevelsOf(className: string): readonly number[] {
  return className === ZERO ? ZERO_GRADE_LEVELS : GRADE_LEVELS;
}

function countReached(levels: readonly number[], level: number): number {
  let reached = 0;
  while (reached < levels.length && level >= levels[reached]) reached++;
  return reached;
}

/** Index into GRADES, or -1 when the level earns no grade. */
export function gradeIndexFor(className: string, level: number | null | undefined): number {
  if (level == null) return -1;
  return countReached(gradeLevelsOf(className), level) - 1;
}

export function nextGrade(
  className: string,
  level: number | null | undefined,
): { grade: MemberGrade; level: number } | null {
  const next = gradeIndexFor(className, level) + 1;
  if (next >= GRADES.length) return null;
  return { grade: GRADES[next], level: gradeLevelsOf(className)[next] };
}

/** 0..3, or null for Zero, whose link skill does not rank up by level. */
export function linkRank(className: string, level: number | null | undefined): number | null {
  if (className === ZERO) return null;
  if (level == null) return 0;
  return countReached(LINK_RANK_LEVELS, level);
}

const NUMBER = String.raw`\d+(?:\.\d+)?`;
const SIGNED = `-?${NUMBER}`;
// Five slash-separated numbers: one value per grade.
const RUN = new RegExp(`${SIGNED}/${SIGNED}/${SIGNED}/${SIGNED}/${SIGNED}`, "g");

export function bonusAtGrade(legion: string, gradeIndex: number): string {
  if (!Number.isInteger(gradeIndex) || gradeIndex < 0 || gradeIndex >= GRADES.length) return "";
  return legion.replace(RUN, (run) => {
    const values = run.split("/");
    const picked = values[gradeIndex];
    // "-2/3/4/5/6%" is a reduction at every grade: the sign is written once for the whole run.
    const sharedMinus = values[0].startsWith("-") && values.slice(1).every((value) => !value.startsWith("-"));
    return sharedMinus && !picked.startsWith("-") ? `-${picked}` : picked;
  });
}
