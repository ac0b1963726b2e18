// The in-place edit of a level or Combat Power cell: at most one at a time, committed once as
// one character change, or reported through onError when the text is refused.
import { useCallback, useMemo, useRef, useState } from "react";
import { formatPowerInput } from "../components/PowerInput";
import { failureMessage } from "../model/failureMessage";
import { parseLevel, parsePower } from "../model/fieldParsers";
import type { Character, PlannerData } from "../model/plannerTypes";
import { validateCharacter } from "../model/validateCharacter";
import type { CharacterActions } from "../actions/characterActions";
import type { InlineEditorHandlers, InlineField } from "./InlineEditor";

export interface InlineEdit {
  id: string;
  field: InlineField;
  text: string;
}

interface EditContext {
  data: PlannerData;
  actions: CharacterActions;
  onError(message: string): void;
}

export interface InlineCellEdit {
  edit: InlineEdit | null;
  /** True while an edit runs, also before the view has redrawn. */
  editing(): boolean;
  editor: InlineEditorHandlers;
  startEdit(character: Character, field: InlineField): void;
}

export function useInlineCellEdit(context: EditContext): InlineCellEdit {
  const [edit, setEditState] = useState<InlineEdit | null>(null);
  const editRef = useRef<InlineEdit | null>(null);
  // The handlers are made once and read the latest data through this.
  const latest = useRef(context);
  latest.current = context;

  const setEdit = useCallback((next: InlineEdit | null) => {
    editRef.current = next;
    setEditState(next);
  }, []);

  const commitEdit = useCallback((pending: InlineEdit) => {
    const { data: current, actions: currentActions, onError: report } = latest.current;
    const character = current.characters.find((candidate) => candidate.id === pending.id);
    if (!character) return;
    try {
      const changed: Character =
        pending.field === "level"
          ? { ...character, level: parseLevel(pending.text) }
          : { ...character, power: parsePower(pending.text) };
      validateCharacter(changed, current.characters);
      currentActions.upsertCharacter(changed);
    } catch (error) {
      report(failureMessage(error));
    }
  }, []);

  // Enter ends the edit before the editor is removed; the blur that the removal may cause
  // then finds no edit in progress and commits nothing a second time.
  const editor = useMemo<InlineEditorHandlers>(
    () => ({
      change: (text) => {
        if (editRef.current) setEdit({ ...editRef.current, text });
      },
      commit: () => {
        const pending = editRef.current;
        if (!pending) return;
        setEdit(null);
        commitEdit(pending);
      },
      cancel: () => {
        if (editRef.current) setEdit(null);
      },
    }),
    [commitEdit, setEdit],
  );

  const startEdit = (character: Character, field: InlineField) => {
    const value = character[field];
    const text = value === null ? "" : field === "power" ? formatPowerInput(String(value)) : String(value);
    setEdit({ id: character.id, field, text });
  };

  const editing = useCallback(() => editRef.current !== null, []);

  return { edit, editing, editor, startEdit };
}
