// How far a character is towards its goal level, as the compact cards show it.

/** Null without both values; 1 at or above the goal; else level / goal, held in 0..1. */
export function goalProgress(level: number | null, goal: number | null): number | null {
  if (level === null || goal === null) return null;
  if (level >= goal) return 1;
  return Math.min(1, Math.max(0, level / goal));
}

/** Goal minus level; 0 or less once the goal is reached; null without both values. */
export function levelsToGo(level: number | null, goal: number | null): number | null {
  return level === null || goal === null ? null : goal - level;
}

export interface ProgressLabel {
  caption: string;
  title: string;
  /** Width of the filled part, in per cent. */
  percent: number;
  none: boolean;
}

/** Caption and width come from the same two values but separately, as the bar shows them. */
export function progressLabel(level: number | null, goal: number | null): ProgressLabel {
  const progress = goalProgress(level, goal);
  const percent = progress === null ? 0 : Math.round(progress * 100);
  const toGo = levelsToGo(level, goal);
  if (toGo === null) {
    return { caption: "No goal", title: "Set a goal level to track progress", percent, none: progress === null };
  }
  if (toGo <= 0) return { caption: "Goal reached", title: "Goal reached", percent, none: progress === null };
  return {
    caption: `${toGo} to go`,
    title: `${toGo} level${toGo === 1 ? "" : "s"} to goal`,
    percent,
    none: progress === null,
  };
}
