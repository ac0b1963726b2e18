// Which row the hover preview follows: a row counts as hovered after HOVER_DELAY_MS under the
// pointer, and in "cursor" placement the preview follows the pointer once per frame.
import type { MouseEvent } from "react";
import { useCallback, useEffect, useRef, useState } from "react";
import { rowIdOf } from "./rowIdOf";

export const HOVER_DELAY_MS = 300;

export interface HoverTarget {
  id: string;
  x: number;
  y: number;
}

export interface RowHoverTiming {
  hover: HoverTarget | null;
  onRowMouseOver(event: MouseEvent<HTMLElement>): void;
  onRowMouseMove(event: MouseEvent<HTMLElement>): void;
  cancelHover(): void;
}

/**
 * @param enabled hover previews are on; turning them off drops the hovered row
 * @param followCursor the preview stands at the pointer, so it moves with it
 * @param onHoverShown called as a row becomes hovered
 */
export function useRowHoverTiming(enabled: boolean, followCursor: boolean, onHoverShown: () => void): RowHoverTiming {
  const [hover, setHover] = useState<HoverTarget | null>(null);
  const hoverRowRef = useRef("");
  const hoverTimerRef = useRef<number | undefined>(undefined);
  const pointerRef = useRef({ x: 0, y: 0 });
  const frameRef = useRef<number | undefined>(undefined);
  const shownRef = useRef(onHoverShown);
  shownRef.current = onHoverShown;

  const cancelHover = useCallback(() => {
    hoverRowRef.current = "";
    window.clearTimeout(hoverTimerRef.current);
    if (frameRef.current !== undefined) cancelAnimationFrame(frameRef.current);
    frameRef.current = undefined;
    setHover(null);
  }, []);

  useEffect(() => {
    if (!enabled) cancelHover();
  }, [enabled, cancelHover]);

  useEffect(
    () => () => {
      window.clearTimeout(hoverTimerRef.current);
      if (frameRef.current !== undefined) cancelAnimationFrame(frameRef.current);
    },
    [],
  );

  const onRowMouseOver = (event: MouseEvent<HTMLElement>) => {
    pointerRef.current = { x: event.clientX, y: event.clientY };
    if (!enabled) return;
    const id = rowIdOf(event.target);
    if (!id || id === hoverRowRef.current) return;
    cancelHover();
    hoverRowRef.current = id;
    hoverTimerRef.current = window.setTimeout(() => {
      shownRef.current();
      setHover({ id, ...pointerRef.current });
    }, HOVER_DELAY_MS);
  };

  const onRowMouseMove = (event: MouseEvent<HTMLElement>) => {
    pointerRef.current = { x: event.clientX, y: event.clientY };
    if (!enabled || !followCursor || frameRef.current !== undefined) return;
    const id = rowIdOf(event.target);
    frameRef.current = requestAnimationFrame(() => {
      frameRef.current = undefined;
      setHover((current) => (current && current.id === id ? { id, ...pointerRef.current } : current));
    });
  };

  return { hover, onRowMouseOver, onRowMouseMove, cancelHover };
}
