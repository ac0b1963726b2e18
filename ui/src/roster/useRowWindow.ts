// Draws only the rows near the visible part of a long roster, so that an edit re-lays out and
// repaints a few dozen rows instead of every one. Short rosters, and pages without layout, draw all rows.
import type { RefObject } from "react";
import { useCallback, useEffect, useLayoutEffect, useState } from "react";

/** Below this many rows every row is drawn. */
export const WINDOW_MIN_ROWS = 150;
const OVERSCAN_ROWS = 24;
const FIRST_DRAW_ROWS = 80;

export interface RowWindow {
  start: number;
  end: number;
  /** Heights of the blank space standing for the rows not drawn above and below. */
  topSpace: number;
  bottomSpace: number;
}

interface Measured {
  start: number;
  end: number;
  rowHeight: number;
}

export function rowWindowRange(
  rowCount: number,
  scrollTop: number,
  headHeight: number,
  viewHeight: number,
  rowHeight: number,
): { start: number; end: number } {
  const firstVisible = Math.max(0, Math.floor((scrollTop - headHeight) / rowHeight));
  // An even start keeps every drawn row's odd/even place, so the zebra stripes do not shift.
  const start = Math.max(0, firstVisible - OVERSCAN_ROWS) & ~1;
  const end = Math.min(rowCount, firstVisible + Math.ceil(viewHeight / rowHeight) + OVERSCAN_ROWS);
  return { start: Math.min(start, end), end };
}

/** `rowSelector` finds a drawn row inside the scroller; the roster's rows by default. */
export function useRowWindow(
  scrollRef: RefObject<HTMLDivElement | null>,
  rowCount: number,
  rowSelector = "tbody tr[data-character]",
) {
  const active = rowCount > WINDOW_MIN_ROWS;
  // null: not measured yet; "all": no usable layout, so every row is drawn.
  const [measured, setMeasured] = useState<Measured | "all" | null>(null);

  const measure = useCallback(() => {
    const scroller = scrollRef.current;
    const row = scroller?.querySelector<HTMLElement>(rowSelector);
    const rowHeight = row?.getBoundingClientRect().height ?? 0;
    const viewHeight = scroller?.clientHeight ?? 0;
    // Few rows are all drawn anyway; no verdict is kept for them, so that rows which grow past the
    // limit start from the first few again instead of drawing every one once.
    if (!active) {
      setMeasured(null);
      return;
    }
    if (!scroller || rowHeight <= 0 || viewHeight <= 0) {
      setMeasured((previous) => (previous === "all" ? previous : "all"));
      return;
    }
    const headHeight = scroller.querySelector("thead")?.getBoundingClientRect().height ?? 0;
    const next = { ...rowWindowRange(rowCount, scroller.scrollTop, headHeight, viewHeight, rowHeight), rowHeight };
    setMeasured((previous) =>
      previous !== null &&
      previous !== "all" &&
      previous.start === next.start &&
      previous.end === next.end &&
      previous.rowHeight === next.rowHeight
        ? previous
        : next,
    );
  }, [scrollRef, active, rowCount, rowSelector]);

  // Every draw may change the rows or their height; an unchanged result draws nothing again.
  useLayoutEffect(measure);

  useEffect(() => {
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [measure]);

  let rowWindow: RowWindow;
  if (!active || measured === "all") rowWindow = { start: 0, end: rowCount, topSpace: 0, bottomSpace: 0 };
  else if (measured === null) rowWindow = { start: 0, end: Math.min(rowCount, FIRST_DRAW_ROWS), topSpace: 0, bottomSpace: 0 };
  else {
    const end = Math.min(rowCount, measured.end);
    const start = Math.min(measured.start, end);
    rowWindow = { start, end, topSpace: start * measured.rowHeight, bottomSpace: (rowCount - end) * measured.rowHeight };
  }
  return { rowWindow, onScroll: measure };
}
