import { compareText, legionLevel, legionMembers, nameKey, sortCharacters } from "./characterOrder";
import { character, characters } from "./testRoster";

const names = (list: { name: string }[]) => list.map((c) => c.name);

describe("nameKey", () => {
  test.each([
    [" Bob\n", "bob"],
    ["\u3000ÉLAN\t", "élan"],
    ["Mo Xuan", "mo xuan"],
  ])("%j -> %j", (text, key) => {
    expect(nameKey(text)).toBe(key);
  });
});

describe("compareText", () => {
  test.each([
    ["a", "B", -1], // letters before case: code-unit order would put "B" first
    ["é", "f", -1],
    ["résumé", "resumf", -1], // accents do not decide while letters differ
    ["a", "A", -1], // only a tie on letters lets case decide
    ["resume", "résumé", -1],
    ["x", "x", 0],
  ])("%j vs %j", (a, b, sign) => {
    expect(Math.sign(compareText(a, b))).toBe(sign);
    expect(Math.sign(compareText(b, a))).toBe(sign === 0 ? 0 : -sign);
  });

  test("sorting builds no collator per comparison", () => {
    const made = vi.spyOn(Intl, "Collator");
    sortCharacters(characters(50, "c", "Hero", 200), "name");
    expect(made).not.toHaveBeenCalled();
    made.mockRestore();
  });
});

describe("sortCharacters", () => {
  const roster = [
    character("bob", "Hero", 200, { power: 5 }),
    character("Alice", "Zero", null, { power: null }),
    character("alice", "Aran", 250, { power: null }),
    character("Cid", "Aran", 200, { power: 9 }),
    character("Dee", "Aran", null, { power: 5 }),
  ];

  test.each([
    ["name", ["alice", "Alice", "bob", "Cid", "Dee"]],
    ["class", ["alice", "Cid", "Dee", "bob", "Alice"]],
    ["level", ["alice", "Cid", "bob", "Dee", "Alice"]],
    // without Combat Power: last, by class, then name
    ["power", ["Cid", "Dee", "bob", "alice", "Alice"]],
  ] as const)("by %s", (key, expected) => {
    expect(names(sortCharacters(roster, key))).toEqual(expected);
  });

  test("returns a new list and leaves the input's order alone", () => {
    const before = [...roster];
    const sorted = sortCharacters(roster, "level");
    expect(sorted).not.toBe(roster);
    expect(roster).toEqual(before);
  });

  test("the order does not depend on the input's order, even for ids that collate equal", () => {
    const twins = [
      character("Same", "Hero", 100, { id: "x\u0000" }),
      character("Same", "Hero", 100, { id: "x" }),
      character("Same", "Hero", 100, { id: "X" }),
    ];
    const forward = sortCharacters(twins, "level").map((c) => c.id);
    expect(sortCharacters([...twins].reverse(), "level").map((c) => c.id)).toEqual(forward);
    expect(sortCharacters([twins[1], twins[0], twins[2]], "level").map((c) => c.id)).toEqual(forward);
  });
});

describe("legionMembers and legionLevel", () => {
  test("of 43 eligible, the 42 highest count; a tie at the 42nd place goes by class name", () => {
    // The names alone would choose "a"; the class Aran comes before Bishop.
    const roster = [...characters(41, "h", "Hero", 200), character("a", "Bishop", 100), character("b", "Aran", 100)];
    const members = legionMembers(roster);
    expect(members).toHaveLength(42);
    expect(names(members)).toContain("b");
    expect(names(members)).not.toContain("a");
    expect(legionLevel(roster)).toBe(41 * 200 + 100);
  });

  test.each([
    ["name", [character("b", "Hero", 100), character("a", "Hero", 100)], "a"],
    ["id", [character("a", "Hero", 100, { id: "2" }), character("a", "Hero", 100, { id: "1" })], "1"],
  ])("a tie at the 42nd place on class then goes by %s", (_, last, winner) => {
    const members = legionMembers([...characters(41, "h", "Hero", 200), ...last]);
    expect(members[41].id).toBe(winner);
  });

  test.each([
    ["no level, even with a goal", character("p", "Hero", null, { goalLevel: 250 }), false],
    ["level 59", character("p", "Hero", 59), false],
    ["level 60", character("p", "Hero", 60), true],
    ["Zero at 129", character("p", "Zero", 129), false],
    ["Zero at 130", character("p", "Zero", 130), true],
  ])("%s: member %s", (_, candidate, member) => {
    const roster = [character("base", "Aran", 200), candidate];
    expect(names(legionMembers(roster)).includes("p")).toBe(member);
    expect(legionLevel(roster)).toBe(200 + (member ? (candidate.level ?? 0) : 0));
  });

  test("only the highest Zero counts; a lower Zero leaves its place to the next eligible character", () => {
    const roster = [
      character("zero150", "Zero", 150),
      character("zero140", "Zero", 140),
      ...characters(40, "h", "Hero", 200),
      character("next", "Aran", 100),
    ];
    const members = names(legionMembers(roster));
    expect(members).toHaveLength(42);
    expect(members).toContain("zero150");
    expect(members).not.toContain("zero140");
    expect(members).toContain("next");
  });

  test("of two Zeros at the same level, the one first by name counts", () => {
    const members = names(legionMembers([character("b", "Zero", 200), character("a", "Zero", 200)]));
    expect(members).toEqual(["a"]);
  });

  test("members come in level order; an empty roster has level 0", () => {
    const roster = [character("low", "Hero", 60), character("high", "Aran", 300), character("none", "Aran", null)];
    expect(names(legionMembers(roster))).toEqual(["high", "low"]);
    expect(legionLevel([])).toBe(0);
  });
});
