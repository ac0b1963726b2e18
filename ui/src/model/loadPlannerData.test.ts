import { sampleCharacter, sampleFile, readFixture } from "./fixtures/plannerFiles";
import { loadPlannerData } from "./loadPlannerData";
import { COLUMN_DEFAULTS, MAX_POWER } from "./plannerDefaults";
import { serializePlannerData } from "./plannerText";

type File = Record<string, any>;

const MALFORMED_FILE = "Unsupported or malformed data file.";
const MALFORMED_CHARACTER = "Malformed character record.";
const LEVEL_MESSAGE = "Level must be a whole number from 1 to 300, or blank.";

function loadError(file: unknown): string {
  try {
    loadPlannerData(file);
  } catch (error) {
    return (error as Error).message;
  }
  return "loaded";
}

function edited(edit: (file: File) => void, version = "v1.2"): File {
  const file = sampleFile();
  file.version = version;
  edit(file);
  return file;
}

describe("the top level", () => {
  test.each<[string, unknown]>([
    ["undefined", undefined],
    ["null", null],
    ["false", false],
    ["zero", 0],
    ["empty text", ""],
    ["a text", "corvanel"],
    ["an array", []],
    ["schema 2", edited((f) => (f.schema = 2))],
    ["schema as text", edited((f) => (f.schema = "1"))],
    ["no schema", edited((f) => delete f.schema)],
    ["unknown version", edited((f) => (f.version = "v1.3"))],
    ["version of another case", edited((f) => (f.version = "V1.2"))],
    ["characters an object", edited((f) => (f.characters = {}))],
    ["no focus", edited((f) => delete f.focus)],
    ["focus a text", edited((f) => (f.focus = "a"))],
    ["no settings", edited((f) => delete f.settings)],
    ["settings null", edited((f) => (f.settings = null))],
    ["settings empty text", edited((f) => (f.settings = ""))],
    ["settings false", edited((f) => (f.settings = false))],
    ["settings a number in v0.5", edited((f) => (f.settings = 5), "v0.5")],
    ["settings a text in v1.2", edited((f) => (f.settings = "x"))],
    ["settings true in v1.0", edited((f) => (f.settings = true), "v1.0")],
  ])("%s: refused", (_label, file) => {
    expect(loadError(file)).toBe(MALFORMED_FILE);
  });

  test("a legacy file whose settings are no object takes the defaults, then lacks the densities", () => {
    expect(loadError(edited((f) => (f.settings = true), "v0.2"))).toBe("Invalid grid density.");
  });

  test("schema 1.0 and every known version are read, and the version becomes v1.2", () => {
    for (const version of ["v0.5", "v0.6", "v1.0", "v1.1", "v1.2"]) {
      const data = loadPlannerData(
        JSON.parse(JSON.stringify(edited(() => {}, version)).replace('"schema":1', '"schema":1.0')),
      );
      expect(data.version).toBe("v1.2");
    }
  });
});

describe("legacy settings", () => {
  test("the defaults come first, the file's keys over them, unknown keys kept", () => {
    const file = readFixture("v0.1");
    file.settings.custom = { keep: true };
    const data = loadPlannerData(file);
    expect(Object.keys(data.settings)).toHaveLength(26);
    expect(data.settings).toMatchObject({
      tab: "Full Roster",
      accent: "#6A9BFF",
      density: "Compact",
      rosterDensity: "Compact",
      focusDensity: "Compact",
      scroll: {},
      raceFilter: "",
      classSort: "name",
      focusHighlights: { tint: false, stripe: false, name: true, star: true, outline: false },
      custom: { keep: true },
    });
    expect(Object.keys(data.settings).at(-1)).toBe("custom");
  });

  test.each<[string, Record<string, unknown>, unknown, unknown]>([
    ["density alone", { density: "Relaxed" }, "Relaxed", "Relaxed"],
    ["a set roster density", { density: "Relaxed", rosterDensity: "Compact" }, "Compact", "Relaxed"],
    [
      "an empty roster density",
      { density: "Compact", rosterDensity: "", focusDensity: "Relaxed" },
      "Compact",
      "Relaxed",
    ],
  ])("%s", (_label, densities, roster, focus) => {
    const file = readFixture("v0.4");
    delete file.settings.density;
    Object.assign(file.settings, densities);
    const data = loadPlannerData(file);
    expect([data.settings.rosterDensity, data.settings.focusDensity]).toStrictEqual([roster, focus]);
  });

  test("with neither density key the load fails on the densities", () => {
    const file = readFixture("v0.4");
    delete file.settings.density;
    expect(loadError(file)).toBe("Invalid grid density.");
  });

  test("a v1.2 file without raceFilter is refused; a v0.4 file gets the empty text", () => {
    expect(loadError(edited((f) => delete f.settings.raceFilter))).toBe("Invalid setting: raceFilter");
    const legacy = edited((f) => delete f.settings.raceFilter, "v0.4");
    expect(loadPlannerData(legacy).settings.raceFilter).toBe("");
  });

  test("unset scroll and highlights take the defaults; set ones are kept and then checked", () => {
    const data = loadPlannerData(
      edited((f) => Object.assign(f.settings, { scroll: 0, focusHighlights: null }), "v0.3"),
    );
    expect(data.settings.scroll).toStrictEqual({});
    expect(data.settings.focusHighlights).toStrictEqual({
      tint: false,
      stripe: false,
      name: true,
      star: true,
      outline: false,
    });
    expect(loadError(edited((f) => (f.settings.scroll = "x"), "v0.3"))).toBe("Invalid scroll state.");
    expect(loadError(edited((f) => (f.settings.focusHighlights = { tint: true }), "v0.3"))).toBe(
      "Invalid focus highlights.",
    );
  });

  test('a "__proto__" key of the file stays a plain setting and is written back', () => {
    const file = JSON.parse(JSON.stringify(readFixture("v0.1")).replace('"tab":', '"__proto__":{"x":1},"tab":'));
    const data = loadPlannerData(file);
    expect(Object.hasOwn(data.settings, "__proto__")).toBe(true);
    expect(Object.getPrototypeOf(data.settings)).toBe(Object.prototype);
    const written = JSON.parse(serializePlannerData(data)).settings;
    expect(Object.getOwnPropertyDescriptor(written, "__proto__")?.value).toStrictEqual({ x: 1 });
  });
});

describe("characters", () => {
  test.each<[string, (c: File) => void]>([
    ["no id", (c) => delete c.id],
    ["a number id", (c) => (c.id = 7)],
    ["no name", (c) => delete c.name],
    ["a null class", (c) => (c.className = null)],
    ["no portrait", (c) => delete c.portrait],
    ["job5 as text", (c) => (c.job5 = "true")],
    ["job6 absent", (c) => delete c.job6],
    ["equipment null", (c) => (c.equipment = null)],
    ["equipment absent", (c) => delete c.equipment],
  ])("%s: malformed", (_label, edit) => {
    expect(loadError(edited((f) => edit(f.characters[1])))).toBe(MALFORMED_CHARACTER);
  });

  test.each<[string, unknown]>([
    ["null", null],
    ["a number", 5],
    ["a text", "Aurelle"],
    ["an array", []],
    ["an object without fields", {}],
    ["an object with a number name", { id: "z", name: 7 }],
  ])("an entry after the first that is %s ends the load as a malformed record, not a type error", (_label, entry) => {
    expect(loadError(edited((f) => f.characters.push(entry)))).toBe(MALFORMED_CHARACTER);
    expect(loadError(edited((f) => f.characters.push(entry), "v0.6"))).toBe(MALFORMED_CHARACTER);
  });

  test("a legacy file refuses an unset character before any other check", () => {
    expect(loadError(edited((f) => f.characters.push(0), "v0.3"))).toBe(MALFORMED_CHARACTER);
  });

  test.each<[string, string, string, string]>([
    ["v0.6", "https://msavatar1.nexon.net/Character/X.png", "absent", "rankings"],
    ["v0.6", "managed:1.png", "absent", "manual"],
    ["v0.6", "", "absent", ""],
    ["v1.2", "https://msavatar1.nexon.net/Character/X.png", "Manual", "rankings"],
    ["v1.2", "https://msavatar1.nexon.net/Character/X.png", "manual", "manual"],
    ["v1.2", "managed:1.png", "rankings", "rankings"],
    ["v1.2", "", "rankings", ""],
    ["v1.2", "", "manual", ""],
  ])("%s, portrait %j, source %s: %j", (version, portrait, source, expected) => {
    const file = edited((f) => {
      f.characters[0].portrait = portrait;
      if (source === "absent") delete f.characters[0].portraitSource;
      else f.characters[0].portraitSource = source;
    }, version);
    expect(loadPlannerData(file).characters[0].portraitSource).toBe(expected);
  });

  test("fullImage is removed and power above the cap is brought to it", () => {
    const data = loadPlannerData(
      edited((f) => Object.assign(f.characters[0], { fullImage: "x", power: 1_500_000_000 })),
    );
    expect(data.characters[0]).not.toHaveProperty("fullImage");
    expect(data.characters[0].power).toBe(MAX_POWER);
  });

  test.each<[string, string, (c: File) => void, string]>([
    ["v1.2", "power 12.5", (c) => (c.power = 12.5), "Combat Power must be a nonnegative whole number."],
    ["v1.2", "power -1", (c) => (c.power = -1), "Use a positive number or K, M, B suffix."],
    ["v1.2", "power as text", (c) => (c.power = "5"), "Use a positive number or K, M, B suffix."],
    ["v1.2", "power absent", (c) => delete c.power, "Use a positive number or K, M, B suffix."],
    ["v1.2", "level 12.5", (c) => (c.level = 12.5), LEVEL_MESSAGE],
    ["v1.2", "level 0", (c) => (c.level = 0), LEVEL_MESSAGE],
    ["v1.2", "level as text", (c) => (c.level = "200"), LEVEL_MESSAGE],
    ["v1.2", "level true", (c) => (c.level = true), LEVEL_MESSAGE],
    ["v1.1", "goalLevel absent", (c) => delete c.goalLevel, LEVEL_MESSAGE],
    ["v1.2", "goalLevel 301", (c) => (c.goalLevel = 301), LEVEL_MESSAGE],
    ["v1.2", "blank name", (c) => (c.name = " \n "), "Name is required (maximum 80 characters)."],
    ["v1.2", "unknown class", (c) => (c.className = "bishop"), "Choose a recognized class."],
    ["v1.2", "same name as another", (c) => (c.name = "  BRANNOCK "), "A character with that name already exists."],
  ])("%s %s: %j", (version, _label, edit, message) => {
    expect(loadError(edited((f) => edit(f.characters[0]), version))).toBe(message);
  });

  test("a legacy character without a goal level gets null", () => {
    const data = loadPlannerData(edited((f) => delete f.characters[0].goalLevel, "v0.3"));
    expect(data.characters[0].goalLevel).toBeNull();
  });

  test.each<[string, unknown]>([
    ["null", null],
    ["a text", "Ring"],
    ["without notes", { name: "Ring", image: "" }],
    ["with null notes", { name: "Ring", image: "", notes: null }],
    ["with a number image", { name: "Ring", image: 0, notes: "" }],
  ])("an equipment item that is %s is malformed", (_label, item) => {
    expect(loadError(edited((f) => (f.characters[1].equipment = { Ring: item })))).toBe("Malformed equipment record.");
  });

  test("two characters with one id and one name pass the character checks and fail as duplicates", () => {
    expect(loadError(edited((f) => (f.characters[1] = sampleCharacter())))).toBe("Duplicate character identifiers.");
  });
});

describe("top-level references and settings", () => {
  test.each<[unknown, string]>([
    [null, "loaded"],
    [0, "loaded"],
    [24, "loaded"],
    [25, "Invalid rank override."],
    [-1, "Invalid rank override."],
    [2.5, "Invalid rank override."],
    ["3", "Invalid rank override."],
    [false, "Invalid rank override."],
  ])("rankOverride %j: %s", (rank, expected) => {
    expect(loadError(edited((f) => (f.rankOverride = rank)))).toBe(expected);
  });

  test("an absent rankOverride is refused", () => {
    expect(loadError(edited((f) => delete f.rankOverride))).toBe("Invalid rank override.");
  });

  test.each<[string, (s: File) => void, string]>([
    ["tab", (s) => (s.tab = "Roster"), "Invalid settings."],
    ["density", (s) => (s.density = "comfortable"), "Invalid settings."],
    ["sort", (s) => (s.sort = "goal"), "Invalid settings."],
    ["equipmentTabs", (s) => (s.equipmentTabs = {}), "Invalid settings."],
    ["highlights absent", (s) => delete s.focusHighlights, "Invalid focus highlights."],
    ["highlight not boolean", (s) => (s.focusHighlights.star = 1), "Invalid focus highlights."],
    ["highlights a number", (s) => (s.focusHighlights = 3), "Invalid focus highlights."],
    ["rosterDensity", (s) => (s.rosterDensity = "Dense"), "Invalid grid density."],
    ["focusDensity", (s) => delete s.focusDensity, "Invalid grid density."],
    ["scroll absent", (s) => delete s.scroll, "Invalid scroll state."],
    ["scroll a text", (s) => (s.scroll = "0"), "Invalid scroll state."],
    ["scroll negative", (s) => (s.scroll = { "Full Roster": -1 }), "Invalid scroll state."],
    ["scroll text value", (s) => (s.scroll = { "Full Roster": "5" }), "Invalid scroll state."],
    ["accent a number", (s) => (s.accent = 0x6a9bff), "Invalid setting: accent"],
    ["search null", (s) => (s.search = null), "Invalid setting: search"],
    ["classSort absent", (s) => delete s.classSort, "Invalid setting: classSort"],
    ["search and classFilter", (s) => Object.assign(s, { classFilter: 1, search: 1 }), "Invalid setting: search"],
    ["accent of five digits", (s) => (s.accent = "#12345"), "Invalid appearance or sort settings."],
    ["accent of seven digits", (s) => (s.accent = "#1234567"), "Invalid appearance or sort settings."],
    ["accent without sign", (s) => (s.accent = "123456"), "Invalid appearance or sort settings."],
    ["accent not hex", (s) => (s.accent = "#12345g"), "Invalid appearance or sort settings."],
    ["accent with a line feed", (s) => (s.accent = "#123456\n"), "Invalid appearance or sort settings."],
    ["focusManual", (s) => (s.focusManual = "false"), "Invalid appearance or sort settings."],
    ["classSort", (s) => (s.classSort = "owned"), "Invalid appearance or sort settings."],
    ["equipment tab twice", (s) => (s.equipmentTabs = ["b", "b"]), "Invalid character references."],
    ["equipment tab unknown", (s) => (s.equipmentTabs = ["z"]), "Invalid character references."],
  ])("%s: %j", (_label, edit, message) => {
    expect(loadError(edited((f) => edit(f.settings)))).toBe(message);
  });

  test.each<[string, unknown[]]>([
    ["an id twice", ["a", "a"]],
    ["an unknown id", ["z"]],
    ["a number", [1]],
  ])("focus with %s is refused", (_label, focus) => {
    expect(loadError(edited((f) => (f.focus = focus)))).toBe("Invalid character references.");
  });

  test("the settings that are repaired, not refused", () => {
    const data = loadPlannerData(
      edited((f) =>
        Object.assign(f.settings, {
          theme: "dark",
          compact: "true",
          updateCheck: 0,
          classOwnership: "all",
          normalWindow: { width: 150, height: 900 },
          equipmentActive: "nobody",
          columns: { early: 100, mid: "40", late: null, header: 10 },
          portraitPreview: "left",
        }),
      ),
    );
    expect(data.settings).toMatchObject({
      theme: "gray",
      compact: false,
      updateCheck: true,
      classOwnership: "",
      normalWindow: null,
      equipmentActive: "nobody",
      columns: { early: 60, mid: 40, late: 16, header: 30 },
      portraitPreview: { hover: false, select: true, position: "cursor" },
    });
    const bare = loadPlannerData(edited((f) => delete f.settings.columns));
    expect(bare.settings.columns).toStrictEqual(COLUMN_DEFAULTS);
  });

  test.each<[string, string, string]>([
    ["name", "x".repeat(160), "loaded"],
    ["name", "x".repeat(161), "Equipment field exceeds supported length."],
    ["name", "😀".repeat(80), "loaded"],
    ["name", "😀".repeat(80) + "x", "Equipment field exceeds supported length."],
    ["notes", "x".repeat(10_000), "loaded"],
    ["notes", "x".repeat(10_001), "Equipment field exceeds supported length."],
    ["image", "x".repeat(15_000_000), "loaded"],
    ["image", "x".repeat(15_000_001), "Equipment field exceeds supported length."],
  ])("equipment %s of %# units", (field, text, expected) => {
    const item: File = { name: "", image: "", notes: "" };
    item[field] = text;
    expect(loadError(edited((f) => (f.characters[0].equipment = { Weapon: item })))).toBe(expected);
  });

  test("a character name counts UTF-16 units: 40 astral characters pass, 41 fail", () => {
    expect(loadError(edited((f) => (f.characters[0].name = "😀".repeat(40))))).toBe("loaded");
    expect(loadError(edited((f) => (f.characters[0].name = "😀".repeat(41))))).toBe(
      "Name is required (maximum 80 characters).",
    );
  });

  test("the first failing step wins", () => {
    const file = edited((f) => {
      f.characters[1].id = "a"; // step 7
      f.rankOverride = 99; // step 8
      f.settings.tab = "x"; // step 9
      f.focus = ["q"]; // step 15
    });
    expect(loadError(file)).toBe("Duplicate character identifiers.");
    file.characters[1].id = "b";
    expect(loadError(file)).toBe("Invalid rank override.");
    file.rankOverride = null;
    expect(loadError(file)).toBe("Invalid settings.");
  });
});

describe("the fixture of each version", () => {
  const cases: [string, (data: File) => void][] = [
    [
      "v0.1",
      (data) => {
        expect(data.settings).toMatchObject({ rosterDensity: "Compact", focusDensity: "Compact", sort: "level" });
        expect(data.characters.map((c: File) => [c.goalLevel, c.portraitSource, "fullImage" in c])).toStrictEqual([
          [null, "", false],
          [null, "", false],
        ]);
      },
    ],
    [
      "v0.2",
      (data) => {
        expect(data.characters.map((c: File) => c.portraitSource)).toStrictEqual(["rankings", "manual"]);
        expect(data.settings.focusHighlights).toStrictEqual({
          tint: true,
          stripe: false,
          name: true,
          star: false,
          outline: true,
        });
        expect(data.settings).toMatchObject({ rosterDensity: "Relaxed", focusDensity: "Relaxed", search: "ca" });
      },
    ],
    [
      "v0.3",
      (data) => {
        expect(data.characters.map((c: File) => c.goalLevel)).toStrictEqual([250, null, null]);
        expect(data.settings).toMatchObject({
          rosterDensity: "Compact",
          focusDensity: "Relaxed",
          scroll: { "Full Roster": 120.5 },
        });
        expect(data.characters[0].equipment.Weapon.notes).toBe("22 stars\nflame: 2x boss");
      },
    ],
    [
      "v0.4",
      (data) => {
        expect(data.characters[0].power).toBe(MAX_POWER);
        expect(data.exportedBy).toBe("hand");
        expect(data.settings).toMatchObject({
          rosterDensity: "Relaxed",
          focusDensity: "Relaxed",
          focusManual: true,
          classFilter: "Dark Knight",
        });
      },
    ],
    [
      "v0.5",
      (data) => {
        expect(data.characters.map((c: File) => c.portraitSource)).toStrictEqual(["rankings", ""]);
        expect(Object.keys(data.settings).slice(-8)).toStrictEqual([
          "theme",
          "compact",
          "normalWindow",
          "classOwnership",
          "updateCheck",
          "columns",
          "portraitPreview",
          "portraitCard",
        ]);
      },
    ],
    [
      "v0.6",
      (data) => {
        expect(data.characters.map((c: File) => c.portraitSource)).toStrictEqual(["rankings", "manual", ""]);
        expect(data.settings.columns).toStrictEqual({ early: 60, mid: 40, late: 16, header: 30 });
      },
    ],
    [
      "v1.0",
      (data) => {
        expect(data.characters.map((c: File) => c.portraitSource)).toStrictEqual(["rankings", ""]);
        expect(data.settings.portraitPreview).toStrictEqual({ hover: true, select: false, position: "left" });
        expect(data.settings.portraitCard).toMatchObject({ typeIcon: false, power: false, level: true });
      },
    ],
    [
      "v1.1",
      (data) => {
        expect(data.characters[0].portraitSource).toBe("manual");
        expect(data.settings).toMatchObject({ theme: "navy", compact: true, classOwnership: "", updateCheck: true });
        expect(data.settings.normalWindow).toStrictEqual({ width: 1600, height: 900, maximized: false });
      },
    ],
    [
      "v1.2",
      (data) => {
        expect(data).toStrictEqual({ ...readFixture("v1.2") });
      },
    ],
  ];

  test.each(cases)("%s loads, migrates to v1.2 and loads again unchanged", (version, check) => {
    const data = loadPlannerData(readFixture(version));
    expect(data.version).toBe("v1.2");
    for (const key of [
      "tab",
      "rosterDensity",
      "focusDensity",
      "raceFilter",
      "columns",
      "portraitCard",
      "updateCheck",
    ]) {
      expect(data.settings).toHaveProperty(key);
    }
    check(data as File);
    const again = structuredClone(data);
    expect(loadPlannerData(again)).toStrictEqual(data);
    expect(serializePlannerData(again)).toBe(serializePlannerData(data));
  });
});
