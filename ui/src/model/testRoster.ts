// Test helper: characters with readable fixed ids, so expected orders can be written out.

import { newCharacter, type Character } from "./plannerData";

export function character(
  name: string,
  className: string,
  level: number | null,
  fields: Partial<Character> = {},
): Character {
  return { ...newCharacter(name, className, level), id: name, ...fields };
}

/** `count` characters of one class and level, named prefix1, prefix2, … */
export function characters(count: number, prefix: string, className: string, level: number | null): Character[] {
  return Array.from({ length: count }, (_, i) => character(`${prefix}${i + 1}`, className, level));
}
