// Validation, migration and normalisation of a parsed data file of any readable version.
import { CURRENT_VERSION, KNOWN_VERSIONS, MAX_POWER, defaultPlannerData } from "./plannerDefaults";
import { isFiniteNumber, isObject, isSet, isText, own, setOwn } from "./plannerMeasure";
import type { Character, PlannerData, Settings } from "./plannerTypes";
import { derivePortraitSource, isPortraitSource } from "./portraitSource";
import {
  normalizeColumns,
  normalizeNewerSettings,
  normalizePortraitCard,
  normalizePortraitPreview,
} from "./settingsNormalizers";
import { checkCharacter, rosterNameIndex } from "./validateCharacter";

type Json = Record<string, unknown>;

const LEGACY_VERSIONS: readonly string[] = ["v0.1", "v0.2", "v0.3", "v0.4"];
const TABS: readonly unknown[] = ["Full Roster", "Current Focus", "Equipment", "Classes"];
const DENSITIES: readonly unknown[] = ["Compact", "Comfortable", "Relaxed"];
const SORT_KEYS: readonly unknown[] = ["level", "power", "name", "class"];
const CLASS_SORTS: readonly unknown[] = ["name", "race", "type", "level"];
const HIGHLIGHT_KEYS = ["tint", "stripe", "name", "star", "outline"] as const;
const TEXT_SETTINGS = [
  "accent",
  "search",
  "classFilter",
  "equipmentActive",
  "raceFilter",
  "typeFilter",
  "classSearch",
  "classSort",
] as const;
const ACCENT = /^#[0-9a-fA-F]{6}$/;
const MAX_ITEM_NAME = 160;
const MAX_ITEM_NOTES = 10_000;
const MAX_ITEM_IMAGE = 15_000_000;

function fail(message: string): never {
  throw new Error(message);
}

/** The values of an equipment map; a set value that is no object holds none. */
function equipmentItems(character: Json): unknown[] {
  const equipment = own(character, "equipment");
  return isObject(equipment) ? Object.values(equipment) : [];
}

/** Legacy settings: the defaults, then the file's keys over them, then the densities, scroll and highlights. */
function mergeLegacySettings(fileSettings: unknown): Json {
  const merged = defaultPlannerData().settings as unknown as Json;
  const defaultHighlights = merged.focusHighlights;
  if (isObject(fileSettings)) {
    for (const key of Object.keys(fileSettings)) setOwn(merged, key, fileSettings[key]);
  }
  const fileDensity = own(fileSettings, "density");
  for (const key of ["rosterDensity", "focusDensity"]) {
    const fileValue = own(fileSettings, key);
    const value = isSet(fileValue) ? fileValue : fileDensity;
    if (value === undefined) delete merged[key];
    else merged[key] = value;
  }
  const scroll = own(fileSettings, "scroll");
  merged.scroll = isSet(scroll) ? scroll : {};
  const highlights = own(fileSettings, "focusHighlights");
  merged.focusHighlights = isSet(highlights) ? highlights : defaultHighlights;
  return merged;
}

function checkCharacterReferences(ids: ReadonlySet<string>, list: unknown[]): void {
  const seen = new Set<string>();
  for (const entry of list) {
    if (!isText(entry) || !ids.has(entry) || seen.has(entry)) fail("Invalid character references.");
    seen.add(entry);
  }
}

/**
 * Checks a parsed data file and brings it to the current version in place; throws the first failing
 * message. Keys that no rule names stay where they are and are written back by the next save.
 */
export function loadPlannerData(value: unknown): PlannerData {
  // 1. The top level.
  const version = own(value, "version");
  if (
    !isSet(value) ||
    own(value, "schema") !== 1 ||
    !isText(version) ||
    !KNOWN_VERSIONS.includes(version) ||
    !Array.isArray(own(value, "characters")) ||
    !Array.isArray(own(value, "focus")) ||
    !isSet(own(value, "settings"))
  ) {
    fail("Unsupported or malformed data file.");
  }
  const data = value as Json;
  const legacy = LEGACY_VERSIONS.includes(version);
  const characters = data.characters as unknown[];

  // 2-4. Settings: legacy merge, the new version, the normalised keys.
  if (legacy) data.settings = mergeLegacySettings(data.settings);
  data.version = CURRENT_VERSION;
  if (!isObject(data.settings)) fail("Unsupported or malformed data file.");
  const settings = data.settings;
  normalizeNewerSettings(settings as unknown as Settings);
  settings.columns = normalizeColumns(own(settings, "columns"));
  settings.portraitPreview = normalizePortraitPreview(own(settings, "portraitPreview"));
  settings.portraitCard = normalizePortraitCard(own(settings, "portraitCard"));

  // 5. Legacy characters may lack a goal level.
  if (legacy) {
    for (const character of characters) {
      if (!isSet(character)) fail("Malformed character record.");
      if (isObject(character) && (own(character, "goalLevel") ?? null) === null) character.goalLevel = null;
    }
  }

  // 6. Each character. Names and ids do not change in this step, so the name index is built once.
  const names = rosterNameIndex(characters);
  for (const character of characters) {
    if (
      !isSet(character) ||
      !isObject(character) ||
      !isText(own(character, "id")) ||
      !isText(own(character, "name")) ||
      !isText(own(character, "className")) ||
      !isText(own(character, "portrait")) ||
      typeof own(character, "job5") !== "boolean" ||
      typeof own(character, "job6") !== "boolean" ||
      !isSet(own(character, "equipment"))
    ) {
      fail("Malformed character record.");
    }
    const portrait = character.portrait as string;
    if (!isPortraitSource(own(character, "portraitSource"))) character.portraitSource = derivePortraitSource(portrait);
    if (portrait === "") character.portraitSource = "";
    delete character.fullImage;
    const power = own(character, "power");
    if (isFiniteNumber(power) && power > MAX_POWER) character.power = MAX_POWER;
    checkCharacter(character as unknown as Character, names);
    for (const item of equipmentItems(character)) {
      if (
        !isSet(item) ||
        !isText(own(item, "name")) ||
        !isText(own(item, "image")) ||
        !isText(own(item, "notes"))
      ) {
        fail("Malformed equipment record.");
      }
    }
  }

  // 7. Unique ids.
  const roster = characters as Json[];
  const ids = new Set(roster.map((character) => character.id as string));
  if (ids.size !== roster.length) fail("Duplicate character identifiers.");

  // 8. The manual rank.
  const rankOverride = own(data, "rankOverride");
  if (rankOverride !== null && !(Number.isInteger(rankOverride) && (rankOverride as number) >= 0 && (rankOverride as number) <= 24)) {
    fail("Invalid rank override.");
  }

  // 9-14. Settings that are refused, not repaired.
  const equipmentTabs = own(settings, "equipmentTabs");
  if (
    !TABS.includes(own(settings, "tab")) ||
    !DENSITIES.includes(own(settings, "density")) ||
    !SORT_KEYS.includes(own(settings, "sort")) ||
    !Array.isArray(equipmentTabs)
  ) {
    fail("Invalid settings.");
  }
  const highlights = own(settings, "focusHighlights");
  if (!isSet(highlights) || HIGHLIGHT_KEYS.some((key) => typeof own(highlights, key) !== "boolean")) {
    fail("Invalid focus highlights.");
  }
  if (!DENSITIES.includes(own(settings, "rosterDensity")) || !DENSITIES.includes(own(settings, "focusDensity"))) {
    fail("Invalid grid density.");
  }
  const scroll = own(settings, "scroll");
  if (
    !isSet(scroll) ||
    !isObject(scroll) ||
    Object.values(scroll).some((offset) => !isFiniteNumber(offset) || offset < 0)
  ) {
    fail("Invalid scroll state.");
  }
  for (const key of TEXT_SETTINGS) {
    if (!isText(own(settings, key))) fail(`Invalid setting: ${key}`);
  }
  if (
    !ACCENT.test(settings.accent as string) ||
    typeof own(settings, "focusManual") !== "boolean" ||
    !CLASS_SORTS.includes(own(settings, "classSort"))
  ) {
    fail("Invalid appearance or sort settings.");
  }

  // 15. Focus and open equipment tabs name existing characters, each once.
  checkCharacterReferences(ids, data.focus as unknown[]);
  checkCharacterReferences(ids, equipmentTabs);

  // 16. Equipment lengths, in UTF-16 code units.
  for (const character of roster) {
    for (const item of equipmentItems(character) as Json[]) {
      if (
        (item.name as string).length > MAX_ITEM_NAME ||
        (item.notes as string).length > MAX_ITEM_NOTES ||
        (item.image as string).length > MAX_ITEM_IMAGE
      ) {
        fail("Equipment field exceeds supported length.");
      }
    }
  }

  return data as unknown as PlannerData;
}
