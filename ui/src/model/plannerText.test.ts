import { sampleFile } from "./fixtures/plannerFiles";
import { loadPlannerData } from "./loadPlannerData";
import { CURRENT_VERSION, defaultPlannerData } from "./plannerDefaults";
import type { PlannerData } from "./plannerTypes";
import { serializePlannerData } from "./plannerText";

function text(value: unknown): string {
  return serializePlannerData(value as PlannerData);
}

describe("the text form", () => {
  test("two-space members on lines of their own, empty brackets, one final line feed", () => {
    expect(text({ a: [], b: {}, c: [1, { d: null }], e: true })).toBe(
      '{\n  "a": [],\n  "b": {},\n  "c": [\n    1,\n    {\n      "d": null\n    }\n  ],\n  "e": true\n}\n',
    );
  });

  test("a new planner reads as JSON.stringify with two spaces would write it", () => {
    const data = defaultPlannerData();
    expect(text(data)).toBe(`${JSON.stringify(data, null, 2)}\n`);
  });

  test("texts escape only the quotation mark, the backslash and controls; other characters stay", () => {
    expect(text({ t: 'q" b\\ \b\f\n\r\t \u0000\u001f \u007f é 😀 \u2028 / <' })).toBe(
      '{\n  "t": "q\\" b\\\\ \\b\\f\\n\\r\\t \\u0000\\u001f \u007f é 😀 \u2028 / <"\n}\n',
    );
  });

  test.each<[number, string]>([
    [120, "120"],
    [120.0, "120"],
    [-0, "0"],
    [12.5, "12.5"],
    [0.1, "0.1"],
    [1 / 3, "0.3333333333333333"],
    [999_999_999, "999999999"],
    [1e21, "1000000000000000000000"],
    [2 ** 80, "1208925819614629174706176"],
  ])("%j is written as %s", (value, expected) => {
    expect(text({ n: value })).toBe(`{\n  "n": ${expected}\n}\n`);
  });

  test("keys keep the value's order, and keys added by a load follow the file's", () => {
    const file = sampleFile();
    const { settings } = file;
    delete settings.theme;
    file.settings = { zeta: 1, ...settings };
    const data = loadPlannerData(file);
    const keys = Object.keys(JSON.parse(text(data)).settings);
    expect(keys[0]).toBe("zeta");
    expect(keys.at(-1)).toBe("theme");
  });
});

// A small seeded generator, so that a failing case can be replayed from its seed.
function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const CLASSES = ["Hero", "Zero", "Bishop", "Kanna", "Xenon", "Lethe", "Night Lord"];
const AWKWARD_TEXTS = ["", "plain", 'quote " and \\', "line\nbreak", "tab\tand \u0001", "é ü 😀", "\u2028"];

function generatedFile(seed: number): Record<string, any> {
  const next = random(seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)];
  const maybe = <T>(value: T): T | null => (next() < 0.3 ? null : value);
  const level = (): number => 1 + Math.floor(next() * 300);
  const unknown = (depth: number): unknown =>
    depth > 1
      ? pick([1, 2.25, "x", true, null])
      : pick([
          () => ({ [`k${depth}`]: unknown(depth + 1), arr: [unknown(depth + 1)] }),
          () => pick(AWKWARD_TEXTS),
          () => next() * 1e6,
        ])();
  const ids: string[] = [];
  const characters = Array.from({ length: Math.floor(next() * 6) }, (_, index) => {
    const id = next() < 0.5 ? crypto.randomUUID() : `id ${index} ${pick(AWKWARD_TEXTS)}`;
    ids.push(id);
    const equipment: Record<string, unknown> = {};
    for (const slot of ["Weapon", "Ring 1", "Emblem"]) {
      if (next() < 0.5)
        equipment[slot] = {
          name: pick(AWKWARD_TEXTS),
          image: pick(["", "managed:1.png"]),
          notes: pick(AWKWARD_TEXTS),
          extra: unknown(1),
        };
    }
    const portrait = pick(["", "managed:2.png", "https://msavatar1.nexon.net/Character/X.png"]);
    return {
      id,
      name: `${pick(AWKWARD_TEXTS)} #${index}`,
      className: pick(CLASSES),
      level: maybe(level()),
      goalLevel: maybe(level()),
      power: maybe(Math.floor(next() * 2e9)),
      portrait,
      portraitSource: pick(["", "manual", "rankings", "odd"]),
      job5: next() < 0.5,
      job6: next() < 0.5,
      equipment,
      fullImage: "",
      characterExtra: unknown(0),
    };
  });
  const file = sampleFile();
  file.version = pick(["v0.5", "v0.6", "v1.0", "v1.1", "v1.2"]);
  file.characters = characters;
  file.focus = ids.filter(() => next() < 0.5);
  file.rankOverride = maybe(Math.floor(next() * 25));
  file.topExtra = unknown(0);
  Object.assign(file.settings, {
    equipmentTabs: ids.filter(() => next() < 0.3),
    equipmentActive: pick(["", ...ids]),
    scroll: { "Full Roster": next() * 500, "Current Focus": 0, other: 3 },
    columns: { early: pick([10, "30", null, 99]), mid: next() * 80 },
    normalWindow: next() < 0.5 ? null : { width: 200 + next() * 2000, height: 700.5, maximized: pick([true, "yes"]) },
    theme: pick(["gray", "navy", "dark"]),
    settingsExtra: unknown(0),
  });
  file.settings.focusHighlights.highlightExtra = unknown(0);
  return file;
}

test.each(Array.from({ length: 60 }, (_, index) => index + 1))("seed %i: a load of a load changes nothing", (seed) => {
  const data = loadPlannerData(generatedFile(seed));
  expect(data.version).toBe(CURRENT_VERSION);
  const written = serializePlannerData(data);
  const reloaded = loadPlannerData(JSON.parse(written));
  expect(reloaded).toStrictEqual(data);
  expect(serializePlannerData(reloaded)).toBe(written);
});

test("unknown keys at every level survive a load and the text form", () => {
  const file = sampleFile();
  file.topExtra = { nested: [1, "two"] };
  file.characters[0].characterExtra = "kept";
  file.characters[0].equipment = { "Odd Slot": { name: "n", image: "", notes: "", itemExtra: 5 } };
  file.settings.settingsExtra = false;
  file.settings.focusHighlights.highlightExtra = null;
  const parsed = JSON.parse(serializePlannerData(loadPlannerData(file)));
  expect(parsed.topExtra).toStrictEqual({ nested: [1, "two"] });
  expect(parsed.characters[0].characterExtra).toBe("kept");
  expect(parsed.characters[0].equipment["Odd Slot"].itemExtra).toBe(5);
  expect(parsed.settings.settingsExtra).toBe(false);
  expect(parsed.settings.focusHighlights).toHaveProperty("highlightExtra", null);
});
