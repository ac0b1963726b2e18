import { COLUMN_DEFAULTS, PORTRAIT_CARD_DEFAULTS } from "./plannerDefaults";
import type { Settings } from "./plannerTypes";
import {
  clampColumnSetting,
  normalizeColumns,
  normalizeNewerSettings,
  normalizePortraitCard,
  normalizePortraitPreview,
  normalizeWindowSize,
} from "./settingsNormalizers";

describe("clampColumnSetting", () => {
  test.each([
    ["width", 30, 30],
    ["width", 100, 60],
    ["width", 1, 16],
    ["width", 30.5, 31],
    ["width", 30.49, 30],
    ["width", "40", 40],
    ["width", " 40.5 ", 41],
    ["width", "", 16],
    ["width", null, 16],
    ["width", false, 16],
    ["width", true, 16],
    ["header", 10, 30],
    ["header", 90, 80],
    ["header", 44, 44],
    ["header", "1e1", 30],
    ["width", "abc", Number.NaN],
    ["width", "0x20", Number.NaN],
    ["width", "Infinity", Number.NaN],
    ["width", undefined, Number.NaN],
    ["width", {}, Number.NaN],
    ["width", [30], Number.NaN],
    ["width", Number.POSITIVE_INFINITY, Number.NaN],
  ] as const)("%s %j gives %j", (kind, value, expected) => {
    expect(clampColumnSetting(kind, value)).toBe(expected);
  });
});

describe("normalizeColumns", () => {
  test("clamps, converts and defaults each entry, and drops other keys", () => {
    expect(normalizeColumns({ early: 100, mid: "40", late: null, header: 10, extra: 1 })).toStrictEqual({
      early: 60,
      mid: 40,
      late: 16,
      header: 30,
    });
    expect(normalizeColumns({ early: "wide", late: 20 })).toStrictEqual({ ...COLUMN_DEFAULTS, late: 20 });
  });

  test.each([undefined, null, 0, "", 5, "text", []])("%j gives the defaults as a new object", (value) => {
    const columns = normalizeColumns(value);
    expect(columns).toStrictEqual({ ...COLUMN_DEFAULTS });
    expect(columns).not.toBe(COLUMN_DEFAULTS);
  });
});

describe("normalizeWindowSize", () => {
  test.each([
    [
      { width: 1600.4, height: 900, maximized: "yes" },
      { width: 1600, height: 900, maximized: false },
    ],
    [
      { width: 200, height: 20_000, maximized: true },
      { width: 200, height: 20_000, maximized: true },
    ],
    [
      { width: 1540.5, height: 949.5 },
      { width: 1541, height: 950, maximized: false },
    ],
    [{ width: 150, height: 900 }, null],
    [{ width: 199.6, height: 900 }, null],
    [{ width: 1000, height: 20_000.4 }, null],
    [{ width: "1600", height: 900 }, null],
    [{ width: 1600 }, null],
    [[1600, 900], null],
    [null, null],
    [undefined, null],
    ["1600x900", null],
  ])("%j gives %j", (value, expected) => {
    expect(normalizeWindowSize(value)).toStrictEqual(expected);
  });
});

describe("normalizePortraitPreview", () => {
  test.each([
    [undefined, { hover: false, select: true, position: "cursor" }],
    [
      { hover: true, select: false, position: "left", other: 1 },
      { hover: true, select: false, position: "left" },
    ],
    [
      { hover: "yes", select: 0, position: "right" },
      { hover: false, select: true, position: "cursor" },
    ],
  ])("%j gives %j", (value, expected) => {
    expect(normalizePortraitPreview(value)).toStrictEqual(expected);
  });
});

describe("normalizePortraitCard", () => {
  test("takes the boolean switches, defaults the rest and drops other keys", () => {
    expect(normalizePortraitCard({ power: false, level: "no", name: false, extra: false })).toStrictEqual({
      ...PORTRAIT_CARD_DEFAULTS,
      name: false,
      power: false,
    });
    expect(Object.keys(normalizePortraitCard(null))).toStrictEqual([
      "portrait",
      "name",
      "typeIcon",
      "className",
      "classImage",
      "level",
      "power",
    ]);
  });
});

describe("normalizeNewerSettings", () => {
  test.each([
    [
      { theme: "dark", compact: "true", updateCheck: 0, classOwnership: "all" },
      { theme: "gray", compact: false, updateCheck: true, classOwnership: "" },
    ],
    [
      { theme: "navy", compact: true, updateCheck: false, classOwnership: "missing" },
      { theme: "navy", compact: true, updateCheck: false, classOwnership: "missing" },
    ],
    [
      { theme: "Navy", compact: 1, updateCheck: "false", classOwnership: "owned" },
      { theme: "gray", compact: false, updateCheck: true, classOwnership: "owned" },
    ],
  ])("%j becomes %j", (given, expected) => {
    const settings = { ...given, normalWindow: { width: 1000, height: 700 } } as unknown as Settings;
    normalizeNewerSettings(settings);
    expect(settings).toStrictEqual({ ...expected, normalWindow: { width: 1000, height: 700, maximized: false } });
  });

  test("appends absent keys after the existing ones", () => {
    const settings = { tab: "Classes", compact: true } as unknown as Settings;
    normalizeNewerSettings(settings);
    expect(Object.keys(settings)).toStrictEqual([
      "tab",
      "compact",
      "theme",
      "normalWindow",
      "classOwnership",
      "updateCheck",
    ]);
    expect(settings).toMatchObject({
      theme: "gray",
      compact: true,
      normalWindow: null,
      classOwnership: "",
      updateCheck: true,
    });
  });
});
