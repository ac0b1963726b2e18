// Validation, migration and normalisation of a parsed data file of any readable version.
import { CURRENT_VERSION, KNOWN_VERSIONS, MAX_POWER, defaultPlannerData } from "./plannerDefaults";
import { isFiniteNumber, isObject, isOneOf, isSet, isText, own, setOwn } from "./jsonGuards";
import { CLASS_SORT_KEYS, DENSITIES, MAIN_TABS, ROSTER_SORT_KEYS } from "./plannerTypes";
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

/** The top level: schema 1, a known version, the character and focus lists and a settings value. */
function checkTopLevel(value: unknown): Json {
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
  return value as Json;
}

/** Files before v1.0: their settings merged over the defaults, and characters that may lack a goal level. */
function migrateLegacy(data: Json): void {
  data.settings = mergeLegacySettings(data.settings);
  for (const character of data.characters as unknown[]) {
    if (!isSet(character)) fail("Malformed character record.");
    if (isObject(character) && (own(character, "goalLevel") ?? null) === null) character.goalLevel = null;
  }
}

/** The current version, and the settings a load repairs instead of refusing. */
function normalizeSettings(data: Json): Json {
  data.version = CURRENT_VERSION;
  if (!isObject(data.settings)) fail("Unsupported or malformed data file.");
  const settings = data.settings;
  normalizeNewerSettings(settings as unknown as Settings);
  settings.columns = normalizeColumns(own(settings, "columns"));
  settings.portraitPreview = normalizePortraitPreview(own(settings, "portraitPreview"));
  settings.portraitCard = normalizePortraitCard(own(settings, "portraitCard"));
  return settings;
}

/** Each character and its equipment records, then unique ids; gives the roster's ids. */
function checkCharacters(characters: unknown[]): Set<string> {
  // Names and ids do not change here, so the name index is built once.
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
      if (!isSet(item) || !isText(own(item, "name")) || !isText(own(item, "image")) || !isText(own(item, "notes"))) {
        fail("Malformed equipment record.");
      }
    }
  }
  const ids = new Set((characters as Json[]).map((character) => character.id as string));
  if (ids.size !== characters.length) fail("Duplicate character identifiers.");
  return ids;
}

/** The manual rank, then the settings that are refused rather than repaired. */
function checkSettings(data: Json, settings: Json): void {
  const rankOverride = own(data, "rankOverride");
  if (
    rankOverride !== null &&
    !(Number.isInteger(rankOverride) && (rankOverride as number) >= 0 && (rankOverride as number) <= 24)
  ) {
    fail("Invalid rank override.");
  }
  if (
    !isOneOf(MAIN_TABS, own(settings, "tab")) ||
    !isOneOf(DENSITIES, own(settings, "density")) ||
    !isOneOf(ROSTER_SORT_KEYS, own(settings, "sort")) ||
    !Array.isArray(own(settings, "equipmentTabs"))
  ) {
    fail("Invalid settings.");
  }
  const highlights = own(settings, "focusHighlights");
  if (!isSet(highlights) || HIGHLIGHT_KEYS.some((key) => typeof own(highlights, key) !== "boolean")) {
    fail("Invalid focus highlights.");
  }
  if (!isOneOf(DENSITIES, own(settings, "rosterDensity")) || !isOneOf(DENSITIES, own(settings, "focusDensity"))) {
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
    !isOneOf(CLASS_SORT_KEYS, own(settings, "classSort"))
  ) {
    fail("Invalid appearance or sort settings.");
  }
}

/** Focus and the open equipment tabs name existing characters, each once. */
function checkReferences(data: Json, settings: Json, ids: ReadonlySet<string>): void {
  checkCharacterReferences(ids, data.focus as unknown[]);
  checkCharacterReferences(ids, settings.equipmentTabs as unknown[]);
}

/** Equipment texts within their lengths, in UTF-16 code units. */
function checkEquipmentLengths(characters: unknown[]): void {
  for (const character of characters as Json[]) {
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
}

/**
 * Checks a parsed data file and brings it to the current version in place; throws the first failing
 * message. Keys that no rule names stay where they are and are written back by the next save.
 */
export function loadPlannerData(value: unknown): PlannerData {
  const data = checkTopLevel(value);
  if (LEGACY_VERSIONS.includes(data.version as string)) migrateLegacy(data);
  const settings = normalizeSettings(data);
  const characters = data.characters as unknown[];
  const ids = checkCharacters(characters);
  checkSettings(data, settings);
  checkReferences(data, settings, ids);
  checkEquipmentLengths(characters);
  return data as unknown as PlannerData;
}
