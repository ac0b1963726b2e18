// Pasted spreadsheet cells: splitting into lines and cells, and the loose keys that match headings and classes.
import { CLASS_TABLE } from "./classTable";

/** Lower-cased, with everything but a-z and 0-9 removed. */
export function normalizeKey(text: string): string {
  return text.toLowerCase().replace(/[^a-z0-9]/g, "");
}

const CLASS_BY_KEY: ReadonlyMap<string, string> = new Map(
  CLASS_TABLE.map((entry) => [normalizeKey(entry.name), entry.name]),
);

/** The class table's name for a loosely written class text, or "". */
export function matchClassName(text: string): string {
  return CLASS_BY_KEY.get(normalizeKey(text)) ?? "";
}

/** One leading byte-order mark dropped; lines end at a line feed (a lone carriage return does not end one). */
export function splitImportLines(text: string): string[] {
  const body = text.startsWith("\uFEFF") ? text.slice(1) : text;
  return body.split(/\r?\n/);
}

export function splitImportCells(line: string): string[] {
  return line.split("\t");
}
