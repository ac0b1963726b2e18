// Frozen column headings and the per-cell attributes that the header and rows share.
import type { CSSProperties } from "react";
import { FROZEN_COLUMN_OFFSETS } from "./rosterLayout";

export interface FrozenHeading {
  text: string;
  ariaLabel?: string;
  numeric: boolean;
}

export const FROZEN_HEADINGS: readonly FrozenHeading[] = [
  { text: "", numeric: false },
  { text: "Character", numeric: false },
  { text: "Class", numeric: false },
  { text: "", ariaLabel: "Class artwork", numeric: false },
  { text: "Level", numeric: true },
  { text: "Eq.", numeric: true },
  { text: "Combat Power", numeric: true },
];

/** Shared, never-changing style objects so that rows do not allocate one per cell. */
export const FROZEN_STYLES: readonly CSSProperties[] = FROZEN_COLUMN_OFFSETS.map((left) => ({ left }));

export function frozenClass(index: number): string {
  return `freeze f${index}`;
}
