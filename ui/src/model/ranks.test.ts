import { LEGION_RANKS, legionRank } from "./ranks";

test("25 ranks, one every 500 levels, tier by tier", () => {
  expect(LEGION_RANKS).toHaveLength(25);
  expect(LEGION_RANKS[0]).toEqual({
    name: "Nameless I",
    threshold: 500,
    image: "/assets/Legion Ranks/Nameless_Legion_Rank_1_png.png",
  });
  expect(LEGION_RANKS[9]).toEqual({
    name: "Renowned V",
    threshold: 5000,
    image: "/assets/Legion Ranks/Renowned_Legion_Rank_5_png.png",
  });
  expect(LEGION_RANKS[24].name).toBe("Supreme V");
  expect(LEGION_RANKS.map((rank) => rank.threshold)).toEqual(LEGION_RANKS.map((_, i) => (i + 1) * 500));
});

test.each([
  [0, null, -1, -1, "Nameless I", 0],
  [499, null, -1, -1, "Nameless I", 499 / 500],
  [500, null, 0, 0, "Nameless II", 0],
  [2750, null, 4, 4, "Renowned I", 0.5],
  [12499, null, 23, 23, "Supreme V", 499 / 500],
  [12500, null, 24, 24, null, 1],
  [20000, null, 24, 24, null, 1],
  // an override below the automatic rank is full once the next threshold is passed
  [3000, 0, 5, 0, "Nameless II", 1],
  // above the automatic rank there is no progress yet
  [600, 10, 0, 10, "Heroic II", 0],
  [0, 24, -1, 24, null, 1],
])("level %i, override %s", (level, override, suggested, actual, next, progress) => {
  const state = legionRank(level, override);
  expect(state.suggested).toBe(suggested);
  expect(state.actual).toBe(actual);
  expect(state.next?.name ?? null).toBe(next);
  expect(state.progress).toBeCloseTo(progress, 10);
});
