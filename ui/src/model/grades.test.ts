import { CLASS_TABLE } from "./classTable";
import { bonusAtGrade, gradeIndexFor, linkRank, nextGrade } from "./grades";

const legionOf = (name: string) => CLASS_TABLE.find((row) => row.name === name)!.legion;

test.each([
  ["Hero", null, -1],
  ["Hero", 59, -1],
  ["Hero", 60, 0],
  ["Hero", 139, 1],
  ["Hero", 249, 3],
  ["Hero", 250, 4],
  ["Hero", 300, 4],
  ["Zero", 129, -1],
  ["Zero", 135, 0],
  ["Zero", 180, 2],
  ["Zero", 250, 4],
])("gradeIndexFor(%s, %s) = %i", (className, level, index) => {
  expect(gradeIndexFor(className, level)).toBe(index);
});

test.each([
  ["Hero", null, { grade: "B", level: 60 }],
  ["Zero", null, { grade: "B", level: 130 }],
  ["Hero", 100, { grade: "S", level: 140 }],
  ["Zero", 160, { grade: "S", level: 180 }],
  ["Hero", 249, { grade: "SSS", level: 250 }],
  ["Hero", 250, null],
  ["Zero", 300, null],
])("nextGrade(%s, %s)", (className, level, next) => {
  expect(nextGrade(className, level)).toEqual(next);
});

test.each([
  ["Hero", null, 0],
  ["Hero", 69, 0],
  ["Hero", 70, 1],
  ["Hero", 120, 2],
  ["Hero", 209, 2],
  ["Hero", 210, 3],
  ["Hero", 300, 3],
  ["Zero", null, null],
  ["Zero", 70, null],
  ["Zero", 250, null],
])("linkRank(%s, %s) = %s", (className, level, rank) => {
  expect(linkRank(className, level)).toBe(rank);
});

describe("bonusAtGrade", () => {
  test.each([
    [legionOf("Bowmaster"), 0, "DEX: +10"],
    [legionOf("Bowmaster"), 4, "DEX: +100"],
    [legionOf("Lethe"), 2, "All Stats: +30\n& Max HP: +1500"],
    [legionOf("Lethe"), 4, "All Stats: +50\n& Max HP: +2500"],
    [legionOf("Evan"), 2, "70% chance to recover 6% of Max MP with each attack"],
    [legionOf("Xenon"), 3, "STR, DEX, and LUK: +40"],
    ["Speed: 1.5/2/2.5/3/4.25%", 4, "Speed: 4.25%"],
    ["Taken: -1/-2/-3/-4/-5%", 2, "Taken: -3%"],
    ["A: 1/2/3/4/5, B: 6/7/8/9/10", 1, "A: 2, B: 7"],
  ])("%j at grade %i", (legion, grade, bonus) => {
    expect(bonusAtGrade(legion, grade)).toBe(bonus);
  });

  test("a minus written once holds for the whole run", () => {
    const mercedes = legionOf("Mercedes");
    expect([0, 1, 2, 3, 4].map((grade) => bonusAtGrade(mercedes, grade))).toEqual([
      "Skill Cooldown: -2%",
      "Skill Cooldown: -3%",
      "Skill Cooldown: -4%",
      "Skill Cooldown: -5%",
      "Skill Cooldown: -6%",
    ]);
  });

  test("no grade gives the empty text", () => {
    expect(bonusAtGrade(legionOf("Bowmaster"), -1)).toBe("");
  });

  test("every class's bonus resolves to one value per run at every grade", () => {
    for (const row of CLASS_TABLE) {
      for (let grade = 0; grade < 5; grade++) {
        const bonus = bonusAtGrade(row.legion, grade);
        expect(bonus).not.toMatch(/\d\/\d/);
        expect(bonus.split("\n")).toHaveLength(row.legion.split("\n").length);
      }
    }
  });
});
