// Drag reordering of the manual Current Focus order: a row dropped on another takes its place.
import type { DragEvent } from "react";
import { useRef, useState } from "react";
import { rowIdOf } from "./rowIdOf";

export interface RowDragReorder {
  /** The id of the row being dragged, or "". */
  dragId: string;
  onDragStart(event: DragEvent<HTMLElement>): void;
  onDragOver(event: DragEvent<HTMLElement>): void;
  onDrop(event: DragEvent<HTMLElement>): void;
  endDrag(): void;
}

/**
 * @param enabled rows may be dragged now
 * @param reorder moves the dragged id to the place of the target id
 */
export function useRowDragReorder(
  enabled: boolean,
  reorder: (movedId: string, targetId: string) => void,
): RowDragReorder {
  const [dragId, setDragId] = useState("");
  const dragRef = useRef("");

  const onDragStart = (event: DragEvent<HTMLElement>) => {
    const id = rowIdOf(event.target);
    if (!enabled || !id) return;
    dragRef.current = id;
    setDragId(id);
    event.dataTransfer.setData("text/plain", id);
    event.dataTransfer.effectAllowed = "move";
  };

  const endDrag = () => {
    dragRef.current = "";
    setDragId("");
  };

  const onDragOver = (event: DragEvent<HTMLElement>) => {
    if (enabled && rowIdOf(event.target)) event.preventDefault();
  };

  const onDrop = (event: DragEvent<HTMLElement>) => {
    const targetId = rowIdOf(event.target);
    if (!enabled || !targetId) return;
    event.preventDefault();
    const movedId = dragRef.current || event.dataTransfer.getData("text/plain");
    endDrag();
    if (movedId && movedId !== targetId) reorder(movedId, targetId);
  };

  return { dragId, onDragStart, onDragOver, onDrop, endDrag };
}
