// Ctrl/Cmd+Z undoes, Ctrl/Cmd+Shift+Z and Ctrl/Cmd+Y redo, except in fields and while a dialog is open.
import { useEffect, useRef } from "react";

const FIELD_TAGS = new Set(["INPUT", "TEXTAREA", "SELECT"]);

export function undoKeyAction(event: KeyboardEvent): "undo" | "redo" | null {
  if (!event.ctrlKey && !event.metaKey) return null;
  if (document.querySelector('[role="dialog"]')) return null;
  const target = event.target;
  if (target instanceof Element && FIELD_TAGS.has(target.tagName)) return null;
  const key = event.key.toLowerCase();
  if (key === "z") return event.shiftKey ? "redo" : "undo";
  if (key === "y") return "redo";
  return null;
}

export function useUndoKeys(onUndo: () => void, onRedo: () => void): void {
  const handlers = useRef({ onUndo, onRedo });
  handlers.current = { onUndo, onRedo };
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const action = undoKeyAction(event);
      if (action === null) return;
      event.preventDefault();
      if (action === "undo") handlers.current.onUndo();
      else handlers.current.onRedo();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, []);
}
