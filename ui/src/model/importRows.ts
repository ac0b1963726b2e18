// The pasted data lines as import rows, each with its recognised class, level and first blocking error.
import { nameKey } from "./characterOrder";
import { failureMessage } from "./failureMessage";
import { parseLevel } from "./fieldParsers";
import type { ImportMapping } from "./importColumns";
import { CLASS_NAMES } from "./classTable";
import { matchClassName, splitImportCells, splitImportLines } from "./importText";
import { createKeySet } from "./keySet";
import type { Character } from "./plannerTypes";
import { MAX_NAME_UNITS } from "./validateCharacter";

export interface ImportRow {
  /** Line number in the pasted text, from 1, blank and header lines counted. */
  row: number;
  name: string;
  rawClass: string;
  className: string;
  level: number | null;
  /** A level column is mapped and this line reaches it, even with an empty cell. */
  levelPresent: boolean;
  /** An existing character has the same name. */
  duplicate: boolean;
  error: string;
}

/** Raw class text to the class picker's text for it. */
export type ClassOverrides = Readonly<Record<string, string>>;

export const NAME_ERROR = "Name required (maximum 80 characters).";
export const UNMAPPED_CLASS_ERROR = "Map this class before importing.";
export const REPEATED_NAME_ERROR = "Repeated name within pasted rows.";

function levelOf(cells: readonly string[], index: number): { level: number | null; error: string } {
  const cell = index >= 0 ? (cells[index] ?? "") : "";
  try {
    return { level: parseLevel(cell), error: "" };
  } catch (failure) {
    return { level: null, error: failureMessage(failure) };
  }
}

/**
 * Names compare by the planner's own name key, the one every load and save checks, so that
 * nothing the preview lets through can make the roster fail that check later.
 */
export function parseImportRows(
  text: string,
  mapping: ImportMapping,
  header: boolean,
  roster: readonly Character[],
  overrides: ClassOverrides,
): ImportRow[] {
  const existing = createKeySet(roster.map((character) => nameKey(character.name)));
  const seen = createKeySet();
  const rows: ImportRow[] = [];
  const lines = splitImportLines(text);
  for (let index = 0; index < lines.length; index++) {
    const line = lines[index];
    if ((header && index === 0) || line.trim() === "") continue;
    const cells = splitImportCells(line);
    const name = (cells[mapping.name] ?? "").trim();
    const rawClass = (cells[mapping.className] ?? "").trim();
    const override = Object.hasOwn(overrides, rawClass) ? overrides[rawClass] : undefined;
    const className = override !== undefined && CLASS_NAMES.has(override) ? override : matchClassName(rawClass);
    let { level, error } = levelOf(cells, mapping.level);
    // Each later check replaces an earlier error: the strongest one shows.
    if (name === "" || name.length > MAX_NAME_UNITS) error = NAME_ERROR;
    if (className === "") error = UNMAPPED_CLASS_ERROR;
    const key = nameKey(name);
    if (seen.has(key)) error = REPEATED_NAME_ERROR;
    seen.add(key);
    rows.push({
      row: index + 1,
      name,
      rawClass,
      className,
      level,
      levelPresent: mapping.level >= 0 && mapping.level < cells.length,
      duplicate: existing.has(key),
      error,
    });
  }
  return rows;
}

/** Raw class texts that still need a class, in order of first occurrence. */
export function unmappedClasses(rows: readonly ImportRow[]): string[] {
  const raw = new Set<string>();
  for (const row of rows) if (row.className === "") raw.add(row.rawClass);
  return [...raw];
}
