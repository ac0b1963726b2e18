// Which pasted columns hold the name, class and level, found from the first line.
import { normalizeKey, splitImportCells, splitImportLines } from "./importText";

export interface ImportMapping {
  name: number;
  className: number;
  /** -1 for no level column. */
  level: number;
}

export interface ImportColumns {
  mapping: ImportMapping;
  header: boolean;
  /** Cells of the first line. */
  width: number;
}

const NAME_HEADINGS = new Set(["name", "character", "charactername", "posta"]);
const CLASS_HEADINGS = new Set(["class", "classname", "job"]);
const LEVEL_HEADINGS = new Set(["level", "lvl"]);

export const DEFAULT_IMPORT_MAPPING: Readonly<ImportMapping> = Object.freeze({ name: 0, className: 1, level: 3 });

export function detectImportColumns(text: string): ImportColumns {
  const first = splitImportCells(splitImportLines(text)[0]);
  const keys = first.map(normalizeKey);
  const name = keys.findIndex((key) => NAME_HEADINGS.has(key));
  const className = keys.findIndex((key) => CLASS_HEADINGS.has(key));
  const level = keys.findIndex((key) => LEVEL_HEADINGS.has(key));
  const width = first.length;
  if (name >= 0 && className >= 0) return { mapping: { name, className, level }, header: true, width };
  // Without headings: name, class, then the level fourth (an image column third) or third.
  const fixedLevel = width >= 4 ? 3 : width === 3 ? 2 : -1;
  return { mapping: { name: 0, className: 1, level: fixedLevel }, header: false, width };
}

/** The name and class need columns of their own, and the level one apart from both. */
export function isMappingValid(mapping: ImportMapping): boolean {
  if (mapping.name === mapping.className) return false;
  return mapping.level === -1 || (mapping.level !== mapping.name && mapping.level !== mapping.className);
}

/** How many columns the selects offer: the widest line, at least 4. */
export function importColumnCount(text: string): number {
  let widest = 4;
  for (const line of splitImportLines(text)) widest = Math.max(widest, splitImportCells(line).length);
  return widest;
}
