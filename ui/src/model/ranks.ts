// The 25 Legion ranks, one every 500 Legion levels, and the rank a Legion level earns.

export interface LegionRank {
  name: string;
  threshold: number;
  image: string;
}

const TIERS = ["Nameless", "Renowned", "Heroic", "Legendary", "Supreme"];
const STEPS = ["I", "II", "III", "IV", "V"];

// Index t * 5 + s is what a stored rank override refers to.
export const LEGION_RANKS: readonly LegionRank[] = TIERS.flatMap((tier, t) =>
  STEPS.map((step, s) => ({
    name: `${tier} ${step}`,
    threshold: (t * 5 + s + 1) * 500,
    image: `/assets/Legion Ranks/${tier}_Legion_Rank_${s + 1}_png.png`,
  })),
);

export interface RankState {
  /** Highest rank the Legion level reaches; -1 below the first threshold. */
  suggested: number;
  /** The override when one is set, else `suggested`. */
  actual: number;
  next: LegionRank | null;
  /** Share of the way from `actual`'s threshold to `next`'s, 0..1. */
  progress: number;
}

export function legionRank(legionLevel: number, override: number | null | undefined): RankState {
  let suggested = -1;
  while (suggested + 1 < LEGION_RANKS.length && LEGION_RANKS[suggested + 1].threshold <= legionLevel) suggested++;
  const actual = override ?? suggested;
  const next = LEGION_RANKS[actual + 1] ?? null;
  if (next === null) return { suggested, actual, next, progress: 1 };
  const base = actual < 0 ? 0 : LEGION_RANKS[actual].threshold;
  const progress = Math.min(1, Math.max(0, (legionLevel - base) / (next.threshold - base)));
  return { suggested, actual, next, progress };
}
