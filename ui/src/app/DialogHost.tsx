// The shell's dialogs: the one open dialog of the shell, and the closing dialog that may stand over it.
import { useState } from "react";
import type { CharacterActions } from "../actions/characterActions";
import { CharacterDialog } from "../character/CharacterDialog";
import { ImportDialog } from "../import/ImportDialog";
import { SettingsDialog } from "../settings/SettingsDialog";
import type { PlannerSession, SessionView } from "../storage/plannerSession";
import { ClosingDialog } from "./ClosingDialog";
import { FocusPickerDialog } from "./FocusPickerDialog";
import type { SettingsWiring } from "./settingsActions";
import type { ShellDialogs } from "./useShellDialogs";
import type { useUpdates } from "../update/useUpdates";

export interface DialogHostProps {
  session: PlannerSession;
  view: SessionView;
  desktop: boolean;
  actions: CharacterActions;
  dialogs: ShellDialogs;
  settingsWiring: SettingsWiring;
  /** The update client's state and actions. */
  updates: ReturnType<typeof useUpdates>;
}

export function DialogHost(props: DialogHostProps) {
  const { session, view, desktop, actions, dialogs, settingsWiring, updates } = props;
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
      open = <ImportDialog roster={data.characters} onImport={actions.importRoster} onClose={dialogs.close} />;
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
      open = (
        <SettingsDialog
          data={data}
          folder={view.folder}
          busy={view.switchingFolder}
          backupNames={settingsWiring.backupNames}
          patchSettings={session.patchSettings}
          update={updates.update}
          desktop={desktop}
          onCheckNow={() => void updates.checkUpdatesNow()}
          onInstall={() => {
            dialogs.close();
            updates.clearDismissed();
            void updates.installAvailableUpdate();
          }}
          onChooseFolder={() => void settingsWiring.chooseFolder()}
          onRestore={(name) => void settingsWiring.restoreBackup(name)}
          onClose={dialogs.close}
        />
      );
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
          onCancel={session.closeSequence.cancelClose}
          onRetry={() => void session.closeSequence.requestClose(true)}
          onCloseWithoutSaving={() => void session.closeSequence.closeWithoutSaving()}
        />
      )}
    </>
  );
}
