// What the shell hands the settings dialog besides the data: the backup names,
// and the two actions that ask first (switch folders, restore a backup).
import { useMemo, useState } from "react";
import { confirmAction } from "../components/confirmAction";
import type { FolderActions } from "../storage/folderActions";

export const SWITCH_FOLDER_QUESTION = "Switch data folders? The current folder is kept unchanged.";
export const RESTORE_BACKUP_QUESTION = "Restore this backup? Current data will be saved as a safety snapshot.";

export interface SettingsActions {
  chooseFolder(): Promise<void>;
  restoreBackup(name: string): Promise<void>;
}

export function makeSettingsActions(
  folders: Pick<FolderActions, "chooseAnotherFolder" | "restoreBackup">,
  confirm: (message: string) => Promise<boolean>,
  closeDialog: () => void,
): SettingsActions {
  return {
    async chooseFolder() {
      if (!(await confirm(SWITCH_FOLDER_QUESTION))) return;
      // Its own failures reach the banner; the dialog closes whatever the outcome.
      await folders.chooseAnotherFolder();
      closeDialog();
    },
    async restoreBackup(name) {
      if (!(await confirm(RESTORE_BACKUP_QUESTION))) return;
      // A failed restore leaves the dialog open, with the text in the banner.
      if (await folders.restoreBackup(name)) closeDialog();
    },
  };
}

export interface SettingsWiring extends SettingsActions {
  backupNames: string[];
  /** Asked each time the dialog opens; a failure reaches the banner. */
  loadBackupNames(): void;
}

export function useSettingsWiring(folders: FolderActions, closeDialog: () => void): SettingsWiring {
  const [backupNames, setBackupNames] = useState<string[]>([]);
  const actions = useMemo(() => makeSettingsActions(folders, confirmAction, closeDialog), [folders, closeDialog]);
  return {
    ...actions,
    backupNames,
    loadBackupNames: () => {
      void folders.loadBackupNames().then((names) => {
        if (names !== null) setBackupNames(names);
      });
    },
  };
}
