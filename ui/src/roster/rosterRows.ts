// Which characters the roster shows, in which order, and which row marks the Legion boundary.
import { legionMembers, sortCharacters } from "../model/legionRules";
import type { Character, PlannerData, Settings } from "../model/plannerData";

export type RosterTab = "Full Roster" | "Current Focus";

export interface RosterRows {
  rows: Character[];
  /** Ids of the Legion members over the whole roster. */
  members: ReadonlySet<string>;
  /** Id of the row that carries the Legion boundary line, or empty. */
  boundaryId: string;
}

const LEGION_SIZE = 42;

export function matchesSearch(character: Character, search: string): boolean {
  return `${character.name} ${character.className}`.toLowerCase().includes(search.toLowerCase());
}

export function rosterRows(data: PlannerData, tab: RosterTab): RosterRows {
  const { settings } = data;
  const focusSet = new Set(data.focus);
  const kept = data.characters.filter(
    (character) =>
      (tab === "Full Roster" || focusSet.has(character.id)) &&
      (settings.classFilter === "" || character.className === settings.classFilter) &&
      matchesSearch(character, settings.search),
  );
  let rows = sortCharacters(kept, settings.sort);
  if (tab === "Current Focus" && settings.focusManual) {
    const position = new Map(data.focus.map((id, index) => [id, index]));
    rows = [...rows].sort((a, b) => position.get(a.id)! - position.get(b.id)!);
  }
  const memberList = legionMembers(data.characters);
  const showsBoundary =
    tab === "Full Roster" &&
    settings.sort === "level" &&
    settings.classFilter === "" &&
    settings.search === "" &&
    memberList.length === LEGION_SIZE;
  return {
    rows,
    members: new Set(memberList.map((character) => character.id)),
    boundaryId: showsBoundary ? memberList[LEGION_SIZE - 1].id : "",
  };
}

export function focusHighlightClasses(highlights: Settings["focusHighlights"], inFocus: boolean): string {
  if (!inFocus) return "";
  const keys = ["tint", "stripe", "name", "star", "outline"] as const;
  return keys
    .filter((key) => highlights[key] === true)
    .map((key) => `focus-${key}`)
    .join(" ");
}
