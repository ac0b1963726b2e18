// The roster after an import in one of its three modes, checked as every save checks it.
import { nameKey } from "./characterOrder";
import { failureMessage } from "./failureMessage";
import type { ImportRow } from "./importRows";
import { newCharacter } from "./plannerDefaults";
import type { Character } from "./plannerTypes";
import { checkCharacter, rosterNameIndex } from "./validateCharacter";

export type ImportMode = "Add" | "Merge" | "Replace";
export const IMPORT_MODES: readonly ImportMode[] = ["Add", "Merge", "Replace"];

export type ImportOutcome = { ok: true; characters: Character[] } | { ok: false; message: string };

export const ROW_ERRORS_MESSAGE = "Resolve all import errors.";
export const ADD_DUPLICATES_MESSAGE = "Add cannot overwrite existing names. Use Merge or remove duplicates.";

function importedCharacter(row: ImportRow, byKey: ReadonlyMap<string, Character>): Character {
  const match = byKey.get(nameKey(row.name));
  if (!match) return newCharacter(row.name, row.className, row.level);
  const merged = structuredClone(match);
  merged.name = row.name;
  merged.className = row.className;
  if (row.levelPresent) merged.level = row.level;
  return merged;
}

/** The first message of the planner's own character check over the whole roster, or "". */
function rosterProblem(characters: readonly Character[]): string {
  const index = rosterNameIndex(characters);
  try {
    for (const character of characters) checkCharacter(character, index);
    return "";
  } catch (failure) {
    return failureMessage(failure);
  }
}

export function applyImport(roster: readonly Character[], rows: readonly ImportRow[], mode: ImportMode): ImportOutcome {
  if (rows.some((row) => row.error !== "")) return { ok: false, message: ROW_ERRORS_MESSAGE };
  if (mode === "Add" && rows.some((row) => row.duplicate)) return { ok: false, message: ADD_DUPLICATES_MESSAGE };
  // The first character of a name key is the one a row names.
  const byKey = new Map<string, Character>();
  for (const character of roster) {
    const key = nameKey(character.name);
    if (!byKey.has(key)) byKey.set(key, character);
  }
  const imported = rows.map((row) => importedCharacter(row, byKey));
  let characters: Character[];
  if (mode === "Replace") characters = imported;
  else {
    const importedIds = new Set(imported.map((character) => character.id));
    characters = [
      ...roster.filter((character) => !importedIds.has(character.id)).map((c) => structuredClone(c)),
      ...imported,
    ];
  }
  const problem = rosterProblem(characters);
  return problem === "" ? { ok: true, characters } : { ok: false, message: problem };
}

/** Existing characters that a "Replace" drops: their name key names no row. */
export function unlistedCount(roster: readonly Character[], rows: readonly ImportRow[]): number {
  const named = new Set(rows.map((row) => nameKey(row.name)));
  return roster.filter((character) => !named.has(nameKey(character.name))).length;
}
