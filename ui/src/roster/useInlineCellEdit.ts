// The in-place edit of a level or Combat Power cell: at most one at a time, committed once as
// one character change, or reported through onError when the text is refused.
import { useCallback, useMemo, useRef } from "react";
import type { CharacterActions } from "../actions/characterActions";
import { useCommitOnceEdit } from "../components/useCommitOnceEdit";
import { failureMessage } from "../model/failureMessage";
import { editedCharacter, numberFieldText } from "../model/numberFields";
import type { Character, PlannerData } from "../model/plannerTypes";
import { validateCharacter } from "../model/validateCharacter";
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
  const { edit, editing, start, change, cancel, finish } = useCommitOnceEdit<InlineEdit>();
  // The handlers are made once and read the latest data through this.
  const latest = useRef(context);
  latest.current = context;

  const commitEdit = useCallback((pending: InlineEdit) => {
    const { data: current, actions: currentActions, onError: report } = latest.current;
    const character = current.characters.find((candidate) => candidate.id === pending.id);
    if (!character) return;
    try {
      const changed = editedCharacter(character, pending);
      validateCharacter(changed, current.characters);
      currentActions.upsertCharacter(changed);
    } catch (error) {
      report(failureMessage(error));
    }
  }, []);

  const editor = useMemo<InlineEditorHandlers>(
    () => ({
      change,
      commit: () => {
        const pending = finish();
        if (pending) commitEdit(pending);
      },
      cancel,
    }),
    [change, finish, cancel, commitEdit],
  );

  const startEdit = (character: Character, field: InlineField) => {
    start({ id: character.id, field, text: numberFieldText(field, character[field]) });
  };

  return { edit, editing, editor, startEdit };
}
