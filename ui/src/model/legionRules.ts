// Legion rules and reference tables: pure functions of the roster, recomputed by every view as it draws.

export { CLASS_TABLE, COLLATED_CLASS_NAMES, type ClassEntry } from "./classTable";
export {
  MILESTONE_COLUMNS,
  MILESTONE_ICONS,
  MILESTONE_LABELS,
  MILESTONE_LEVELS,
  MILESTONE_MAPS,
  MILESTONE_NAMES,
  milestoneForLevel,
  milestoneState,
  milestoneTitle,
  type MilestoneColumn,
  type MilestoneMap,
} from "./milestones";
export { LEGION_RANKS, legionRank, type LegionRank, type RankState } from "./ranks";
export {
  bonusAtGrade,
  GRADE_LEVELS,
  GRADES,
  gradeIndexFor,
  LINK_RANK_LEVELS,
  linkRank,
  nextGrade,
  ZERO_GRADE_LEVELS,
  type MemberGrade,
} from "./grades";
export { compareText, legionLevel, legionMembers, nameKey, sortCharacters } from "./characterOrder";
export { classSummary, type ClassSummary } from "./classSummary";
