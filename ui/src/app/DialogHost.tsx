// The shell's dialogs: the one open dialog of the shell, and the closing dialog that may stand over it.
import { useState } from "react";
import { CharacterDialog } from "../character/CharacterDialog";
import type { CharacterActions } from "../roster/characterActions";
import type { PlannerSession, SessionView } from "../storage/plannerSession";
import { ClosingDialog } from "./ClosingDialog";
import { FocusPickerDialog } from "./FocusPickerDialog";
import type { SettingsWiring } from "./settingsActions";
import type { ShellDialogs } from "./useShellDialogs";

export interface DialogHostProps {
  session: PlannerSession;
  view: SessionView;
  actions: CharacterActions;
  dialogs: ShellDialogs;
  settingsWiring: SettingsWiring;
}

export function DialogHost(props: DialogHostProps) {
  const { session, view, actions, dialogs } = props;
  const { data } = view;
  const { openDialog } = dialogs;
  // Kept for the whole run: the picker opens again with the last search.
  const [focusPickerSearch, setFocusPickerSearch] = useState("");

  let open = null;
  switch (openDialog.kind) {
    case "none":
      break;
    case "add":
    case "edit":
      open = (
        <CharacterDialog
          character={openDialog.kind === "edit" ? openDialog.character : undefined}
          roster={data.characters}
          onSave={actions.upsertCharacter}
          onClose={dialogs.close}
        />
      );
      break;
    case "import":
      break;
    case "focus":
      open = (
        <FocusPickerDialog
          characters={data.characters}
          focus={data.focus}
          search={focusPickerSearch}
          onSearchChange={setFocusPickerSearch}
          onToggle={actions.toggleFocus}
          onClose={dialogs.close}
        />
      );
      break;
    case "settings":
      break;
    default: {
      const unknownDialog: never = openDialog;
      throw new Error(`Unknown dialog: ${JSON.stringify(unknownDialog)}`);
    }
  }

  return (
    <>
      {open}
      {(view.closing || view.closingError !== "") && (
        <ClosingDialog
          closing={view.closing}
          error={view.closingError}
          onCancel={session.cancelClose}
          onRetry={() => void session.requestClose(true)}
          onCloseWithoutSaving={() => void session.closeWithoutSaving()}
        />
      )}
    </>
  );
}
