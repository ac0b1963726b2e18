// Draws only the rows near the visible part of a long roster, so that an edit re-lays out and
// repaints a few dozen rows instead of every one. Short rosters, and pages without layout, draw all rows.
import type { RefObject } from "react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";

/** Below this many rows every row is drawn. */
export const WINDOW_MIN_ROWS = 150;
const OVERSCAN_ROWS = 24;
// Above every row height of the densities, so the space standing for the rows not yet measured is
// never shorter than they are and the scroller keeps its place until the measure draws the window.
const UNMEASURED_ROW_HEIGHT = 64;

export interface RowWindow {
  start: number;
  end: number;
  /** Heights of the blank space standing for the rows not drawn above and below. */
  topSpace: number;
  bottomSpace: number;
}

/** What the drawn range follows: the scroller's place and the sizes of its parts. */
interface Layout {
  scrollTop: number;
  headHeight: number;
  viewHeight: number;
  rowHeight: number;
}

type Sizes = Omit<Layout, "scrollTop">;

// The sizes last measured for each kind of row, so that a table drawn again (as on the return from
// the compact view) draws its window in its first render instead of drawing more rows and then
// measuring them; its first observation corrects sizes that have changed meanwhile.
const rememberedSizes = new Map<string, Sizes>();

const observable = () => typeof ResizeObserver !== "undefined";

const firstVisibleRow = (layout: Layout) =>
  Math.max(0, Math.floor((layout.scrollTop - layout.headHeight) / layout.rowHeight));
const rowsInView = (layout: Layout) => Math.ceil(layout.viewHeight / layout.rowHeight);

export function rowWindowRange(
  rowCount: number,
  scrollTop: number,
  headHeight: number,
  viewHeight: number,
  rowHeight: number,
): { start: number; end: number } {
  const layout = { scrollTop, headHeight, viewHeight, rowHeight };
  const firstVisible = firstVisibleRow(layout);
  // An even start keeps every drawn row's odd/even place, so the zebra stripes do not shift.
  const start = Math.max(0, firstVisible - OVERSCAN_ROWS) & ~1;
  const end = Math.min(rowCount, firstVisible + rowsInView(layout) + OVERSCAN_ROWS);
  return { start: Math.min(start, end), end };
}

/** Whether both layouts draw the same rows with the same spaces, whatever the number of rows. */
const sameWindow = (a: Layout, b: Layout) =>
  a.rowHeight === b.rowHeight && firstVisibleRow(a) === firstVisibleRow(b) && rowsInView(a) === rowsInView(b);

/**
 * `rowSelector` finds a drawn row inside the scroller; the roster's rows by default. The sizes are
 * read only when they can have changed: on the first draw without remembered sizes, on a scroll, and
 * when the scroller or its table changes size (after the engine's layout, so no read forces one).
 */
export function useRowWindow(
  scrollRef: RefObject<HTMLDivElement | null>,
  rowCount: number,
  rowSelector = "tbody tr[data-character]",
) {
  const active = rowCount > WINDOW_MIN_ROWS;
  // null: not measured yet; "all": no usable layout, so every row is drawn.
  const [layout, setLayout] = useState<Layout | "all" | null>(() => {
    const sizes = rememberedSizes.get(rowSelector);
    return sizes ? { ...sizes, scrollTop: 0 } : null;
  });
  const latest = useRef(layout);
  latest.current = layout;

  const keep = useCallback((next: Layout | "all") => {
    setLayout((previous) =>
      previous === next || (previous !== null && previous !== "all" && next !== "all" && sameWindow(previous, next))
        ? previous
        : next,
    );
  }, []);

  const measure = useCallback(() => {
    const scroller = scrollRef.current;
    const row = scroller?.querySelector<HTMLElement>(rowSelector);
    const rowHeight = row?.getBoundingClientRect().height ?? 0;
    const viewHeight = scroller?.clientHeight ?? 0;
    if (!scroller || rowHeight <= 0 || viewHeight <= 0) {
      keep("all");
      return;
    }
    const headHeight = scroller.querySelector("thead")?.getBoundingClientRect().height ?? 0;
    const sizes = { headHeight, viewHeight, rowHeight };
    rememberedSizes.set(rowSelector, sizes);
    keep({ ...sizes, scrollTop: scroller.scrollTop });
  }, [scrollRef, rowSelector, keep]);

  // Few rows are all drawn anyway; no verdict of "no layout" is kept for them, so that rows which grow
  // past the limit are measured again.
  useEffect(() => {
    if (!active) setLayout((previous) => (previous === "all" ? null : previous));
  }, [active]);

  // A table that becomes long is measured before it is painted: drawn for the first time without
  // remembered sizes it shows its first rows, and a table that was short may have scrolled meanwhile.
  // Remembered sizes are trusted only where size changes are reported.
  const drawn = useRef(false);
  useLayoutEffect(() => {
    const remembered = !drawn.current && latest.current !== null && observable();
    drawn.current = true;
    if (active && !remembered) measure();
  }, [active, measure]);

  useEffect(() => {
    const scroller = scrollRef.current;
    if (!active || !scroller || !observable()) return;
    // The table's height follows the row and head heights and the number of rows.
    const observer = new ResizeObserver(measure);
    observer.observe(scroller);
    const table = scroller.querySelector("table");
    if (table) observer.observe(table);
    return () => observer.disconnect();
  }, [active, scrollRef, measure]);

  const onScroll = useCallback(() => {
    const scroller = scrollRef.current;
    const current = latest.current;
    if (!active || !scroller) return;
    if (current === null || current === "all") measure();
    else keep({ ...current, scrollTop: scroller.scrollTop });
  }, [active, scrollRef, measure, keep]);

  let rowWindow: RowWindow;
  if (!active || layout === "all") rowWindow = { start: 0, end: rowCount, topSpace: 0, bottomSpace: 0 };
  // Not measured yet: one row to measure, replaced by the window before the first paint.
  else if (layout === null)
    rowWindow = { start: 0, end: 1, topSpace: 0, bottomSpace: (rowCount - 1) * UNMEASURED_ROW_HEIGHT };
  else {
    const { start, end } = rowWindowRange(
      rowCount,
      layout.scrollTop,
      layout.headHeight,
      layout.viewHeight,
      layout.rowHeight,
    );
    rowWindow = { start, end, topSpace: start * layout.rowHeight, bottomSpace: (rowCount - end) * layout.rowHeight };
  }
  return { rowWindow, onScroll };
}
