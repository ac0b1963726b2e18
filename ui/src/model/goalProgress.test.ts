import { goalProgress, progressLabel } from "./goalProgress";

test.each<[number | null, number | null, number | null]>([
  [null, 250, null],
  [200, null, null],
  [260, 250, 1],
  [250, 250, 1],
  [100, 300, 1 / 3],
  [249, 250, 0.996],
])("goalProgress(%s, %s)", (level, goal, expected) => {
  const progress = goalProgress(level, goal);
  if (expected === null) expect(progress).toBeNull();
  else expect(progress).toBeCloseTo(expected, 10);
});

test.each<[number | null, number | null, string, string, number, boolean]>([
  [249, 250, "1 to go", "1 level to goal", 100, false],
  [100, 300, "200 to go", "200 levels to goal", 33, false],
  [260, 250, "Goal reached", "Goal reached", 100, false],
  [250, 250, "Goal reached", "Goal reached", 100, false],
  [null, 250, "No goal", "Set a goal level to track progress", 0, true],
  [200, null, "No goal", "Set a goal level to track progress", 0, true],
  [298, 300, "2 to go", "2 levels to goal", 99, false],
])("level %s, goal %s: %s", (level, goal, caption, title, percent, none) => {
  expect(progressLabel(level, goal)).toEqual({ caption, title, percent, none });
});
