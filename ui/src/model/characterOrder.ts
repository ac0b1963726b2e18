// How characters compare and sort, and which of them make up the Legion.

import type { Character, RosterSort } from "./plannerTypes";

export function nameKey(text: string): string {
  return text.trim().toLocaleLowerCase("en");
}

// Collators are costly to build and the roster sorts on every draw: make them once.
const baseCollator = new Intl.Collator("en", { sensitivity: "base" });
const fullCollator = new Intl.Collator("en");

/** Letters decide first; case and accents only break a tie. */
export function compareText(a: string, b: string): number {
  return baseCollator.compare(a, b) || fullCollator.compare(a, b);
}

function tieBreak(a: Character, b: Character): number {
  // Collation can call distinct ids equal (ignorable code points); their code units still order them,
  // so the result never depends on the input's order.
  return (
    compareText(a.className, b.className) ||
    compareText(a.name, b.name) ||
    compareText(a.id, b.id) ||
    (a.id < b.id ? -1 : a.id > b.id ? 1 : 0)
  );
}

/** Highest first; a missing value after every present one. */
function descendingNumbers(a: number | null, b: number | null): number {
  if (a == null || b == null) return a == null ? (b == null ? 0 : 1) : -1;
  return b - a;
}

const COMPARERS: Record<RosterSort, (a: Character, b: Character) => number> = {
  name: (a, b) => compareText(a.name, b.name) || tieBreak(a, b),
  class: tieBreak,
  level: (a, b) => descendingNumbers(a.level, b.level) || tieBreak(a, b),
  power: (a, b) => descendingNumbers(a.power, b.power) || tieBreak(a, b),
};

export function sortCharacters(characters: readonly Character[], key: RosterSort): Character[] {
  return [...characters].sort(COMPARERS[key]);
}

const LEGION_SIZE = 42;
const MEMBER_LEVEL = 60;
const ZERO_MEMBER_LEVEL = 130;

/** The members among characters already in level order. */
export function membersInLevelOrder(byLevel: readonly Character[]): Character[] {
  const members: Character[] = [];
  let zeroTaken = false;
  for (const character of byLevel) {
    if (members.length === LEGION_SIZE) break;
    const { level } = character;
    // Level order puts characters without a level last: none of them can count.
    if (level == null) break;
    if (character.className === "Zero") {
      // Only the highest Zero may count.
      if (zeroTaken || level < ZERO_MEMBER_LEVEL) continue;
      zeroTaken = true;
    } else if (level < MEMBER_LEVEL) {
      continue;
    }
    members.push(character);
  }
  return members;
}

export function legionMembers(characters: readonly Character[]): Character[] {
  return membersInLevelOrder(sortCharacters(characters, "level"));
}

export function legionLevel(characters: readonly Character[]): number {
  return legionMembers(characters).reduce((sum, member) => sum + (member.level ?? 0), 0);
}
