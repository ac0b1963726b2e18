// What the roster holds of each class: its best character, that character's grade, link rank and bonus.

import { CLASS_TABLE } from "./classTable";
import { membersInLevelOrder, sortCharacters } from "./characterOrder";
import { bonusAtGrade, GRADES, gradeIndexFor, linkRank, type MemberGrade } from "./grades";
import type { Character } from "./plannerTypes";

export interface ClassSummary {
  className: string;
  count: number;
  /** The class's first character in level order. */
  best: Character | null;
  grade: MemberGrade | null;
  gradeIndex: number;
  /** null without a best character, and always for Zero. */
  link: number | null;
  contributing: boolean;
  /** A best character with a grade that is not among the Legion members. */
  outsideTop42: boolean;
  bonus: string;
}

/** One summary per class, keyed by class name, in class table order. */
export function classSummary(characters: readonly Character[]): Record<string, ClassSummary> {
  // One level sort serves both the members and each class's best: members are taken in the same order.
  const byLevel = sortCharacters(characters, "level");
  const memberIds = new Set(membersInLevelOrder(byLevel).map((member) => member.id));

  const ofClass = new Map<string, { count: number; best: Character }>();
  for (const character of byLevel) {
    const seen = ofClass.get(character.className);
    if (seen) seen.count++;
    else ofClass.set(character.className, { count: 1, best: character });
  }

  const summaries: Record<string, ClassSummary> = {};
  for (const row of CLASS_TABLE) {
    const { count = 0, best = null } = ofClass.get(row.name) ?? {};
    const gradeIndex = gradeIndexFor(row.name, best?.level);
    const contributing = best !== null && memberIds.has(best.id);
    summaries[row.name] = {
      className: row.name,
      count,
      best,
      grade: gradeIndex < 0 ? null : GRADES[gradeIndex],
      gradeIndex,
      link: best === null ? null : linkRank(row.name, best.level),
      contributing,
      outsideTop42: best !== null && gradeIndex >= 0 && !contributing,
      bonus: bonusAtGrade(row.legion, gradeIndex),
    };
  }
  return summaries;
}
