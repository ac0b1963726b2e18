import { legionMembers, sortCharacters } from "./characterOrder";
import { classSummary } from "./classSummary";
import { CLASS_TABLE } from "./classTable";
import type { Character } from "./plannerData";
import { character, characters } from "./testRoster";

test("an empty roster gives every class, in table order, with nothing in it", () => {
  const summary = classSummary([]);
  expect(Object.keys(summary)).toEqual(CLASS_TABLE.map((row) => row.name));
  expect(summary["Hero"]).toEqual({
    className: "Hero",
    count: 0,
    best: null,
    grade: null,
    gradeIndex: -1,
    link: null,
    contributing: false,
    outsideTop42: false,
    bonus: "",
  });
});

test("the best of a class is its highest level; ties go by name, characters without a level last", () => {
  const roster = [
    character("planned", "Hero", null),
    character("b", "Hero", 210),
    character("a", "Hero", 210),
    character("low", "Hero", 100),
    character("other", "Aran", 250),
  ];
  const hero = classSummary(roster)["Hero"];
  expect(hero).toMatchObject({
    count: 4,
    grade: "SS",
    gradeIndex: 3,
    link: 3,
    contributing: true,
    outsideTop42: false,
    bonus: "STR: +80",
  });
  expect(hero.best?.name).toBe("a");
});

test("a class of planned characters only has a best without grade, link rank 0 and no bonus", () => {
  const paladin = classSummary([character("p", "Paladin", null, { goalLevel: 200 })])["Paladin"];
  expect(paladin).toMatchObject({ count: 1, grade: null, gradeIndex: -1, link: 0, contributing: false });
  expect(paladin).toMatchObject({ outsideTop42: false, bonus: "" });
});

test("Zero grades by its own levels and has no link rank", () => {
  const zero = classSummary([character("z", "Zero", 170)])["Zero"];
  expect(zero).toMatchObject({ grade: "A", gradeIndex: 1, link: null, contributing: true, bonus: "EXP Obtained: +6%" });
});

test("a graded best outside the 42 members is flagged, and its bonus still shown", () => {
  const roster = [...characters(42, "h", "Hero", 200), character("m", "Mercedes", 140)];
  const mercedes = classSummary(roster)["Mercedes"];
  expect(mercedes).toMatchObject({ grade: "S", contributing: false, outsideTop42: true, bonus: "Skill Cooldown: -4%" });
  expect(classSummary(roster)["Hero"]).toMatchObject({ count: 42, contributing: true });
});

test("characters of a class not in the table are left out", () => {
  const summary = classSummary([character("x", "Unknown", 200)]);
  expect(Object.keys(summary)).toHaveLength(54);
  expect(Object.values(summary).every((entry) => entry.count === 0)).toBe(true);
});

// A direct reading of the rules, one scan of the roster per class, to hold the single-pass version to.
function summaryByScan(roster: Character[]) {
  const memberIds = new Set(legionMembers(roster).map((member) => member.id));
  return CLASS_TABLE.map((row) => {
    const own = sortCharacters(roster, "level").filter((c) => c.className === row.name);
    return {
      className: row.name,
      count: own.length,
      best: own[0]?.id,
      member: own[0] ? memberIds.has(own[0].id) : false,
    };
  });
}

test("agrees with a scan per class on a large roster with many equal levels", () => {
  let seed = 7;
  const random = (n: number) => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0), (seed >>> 16) % n);
  const roster = Array.from({ length: 400 }, (_, i) => {
    const className = CLASS_TABLE[random(20) === 0 ? 51 : random(54)].name;
    const level = random(10) === 0 ? null : [59, 60, 129, 130, 200, 250, 300][random(7)];
    return character(`c${random(50)}`, className, level, { id: `id${i}` });
  });
  const fast = Object.values(classSummary(roster)).map((entry) => ({
    className: entry.className,
    count: entry.count,
    best: entry.best?.id,
    member: entry.contributing,
  }));
  expect(fast).toEqual(summaryByScan(roster));
});
