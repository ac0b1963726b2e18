// The portrait refresh run: which characters it looks up, the lookups one after another with a
// pause between them, which messages end it, and how its outcome reads.
import { plainErrorText } from "../host/errorText";
import { STOPPING_FRAGMENTS } from "../host/matchedTexts";
import type { Character, ImageReference } from "../model/plannerData";
import { rankingName } from "./rankingName";

export const REFRESH_DELAY_MS = 400;

export interface RefreshResult {
  updated: string[];
  unchanged: string[];
  /** Manual portraits left out, then updates the shell refused during the run. */
  manual: string[];
  /** Names the rankings cannot hold, then names they do not list. */
  notFound: string[];
  failed: { name: string; error: string }[];
  /** Empty when the run went through, "Cancelled." when stopped by the user, else the stopping message. */
  stopped: string;
}

export type RefreshState =
  | { phase: "idle" }
  | { phase: "running"; done: number; total: number; name: string; stopping: boolean }
  | { phase: "done"; result: RefreshResult };

export const CANCELLED = "Cancelled.";

export function emptyRefreshResult(stopped: string): RefreshResult {
  return { updated: [], unchanged: [], manual: [], notFound: [], failed: [], stopped };
}

export interface RefreshPartition {
  refresh: Character[];
  manual: Character[];
  invalid: Character[];
}

export function partitionForRefresh(characters: readonly Character[]): RefreshPartition {
  const parts: RefreshPartition = { refresh: [], manual: [], invalid: [] };
  for (const character of characters) {
    if (character.portrait !== "" && character.portraitSource === "manual") parts.manual.push(character);
    else if (rankingName(character.name) !== null) parts.refresh.push(character);
    else parts.invalid.push(character);
  }
  return parts;
}

/** True for the messages that concern every lookup (network, service, data folder), not one character. */
export function isStoppingError(message: string): boolean {
  const lower = message.toLowerCase();
  return STOPPING_FRAGMENTS.some((text) => lower.includes(text));
}

export interface RefreshOptions {
  cancelled(): boolean;
  progress(done: number, total: number, name: string): void;
  delay?: number;
  /** Given the character as the run found it; false refuses the new portrait. */
  onUpdate?(character: Character, reference: ImageReference): boolean;
}

export type PortraitLookup = (name: string, current: ImageReference) => Promise<ImageReference | null>;

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export async function refreshPortraits(
  characters: readonly Character[],
  lookup: PortraitLookup,
  options: RefreshOptions,
): Promise<{ result: RefreshResult; changes: Record<string, ImageReference> }> {
  const { refresh, manual, invalid } = partitionForRefresh(characters);
  const result = emptyRefreshResult("");
  result.manual = manual.map((character) => character.name);
  result.notFound = invalid.map((character) => character.name);
  const changes: Record<string, ImageReference> = {};
  const total = refresh.length;

  for (const [index, character] of refresh.entries()) {
    // A stop is seen only here: a lookup already under way is completed and applied.
    if (options.cancelled()) {
      result.stopped = CANCELLED;
      break;
    }
    options.progress(index, total, character.name);
    if (index > 0 && options.delay) await pause(options.delay);
    let answer: ImageReference | null;
    try {
      answer = await lookup(rankingName(character.name) ?? character.name, character.portrait);
    } catch (failure) {
      const error = plainErrorText(failure);
      if (isStoppingError(error)) {
        result.stopped = error;
        break;
      }
      result.failed.push({ name: character.name, error });
      continue;
    }
    if (answer === null) result.notFound.push(character.name);
    else if (answer === character.portrait && character.portraitSource === "rankings")
      result.unchanged.push(character.name);
    else if (options.onUpdate && !options.onUpdate(character, answer)) result.manual.push(character.name);
    else {
      changes[character.id] = answer;
      result.updated.push(character.name);
    }
  }
  options.progress(total, total, "");
  return { result, changes };
}

export interface RefreshSummary {
  text: string;
  /** Stopped by a message other than the user's own stop. */
  error: boolean;
  details: string;
}

export function refreshSummary(result: RefreshResult): RefreshSummary {
  const counts = [
    `Updated ${result.updated.length}`,
    `Unchanged ${result.unchanged.length}`,
    `Skipped ${result.manual.length}`,
    `Not found ${result.notFound.length}`,
  ];
  if (result.failed.length > 0) counts.push(`Failed ${result.failed.length}`);
  const error = result.stopped !== "" && result.stopped !== CANCELLED;
  let text = counts.join(" · ");
  if (error) text = `Refresh stopped: ${result.stopped}`;
  else if (result.stopped === CANCELLED) text = `Stopped · Updated ${result.updated.length}`;
  const lines: string[] = [];
  if (result.notFound.length > 0) lines.push(`Not found: ${result.notFound.join(", ")}`);
  for (const { name, error: message } of result.failed) lines.push(`${name}: ${message}`);
  if (result.manual.length > 0) lines.push(`Skipped (manual portrait): ${result.manual.join(", ")}`);
  return { text, error, details: lines.join("\n") };
}
