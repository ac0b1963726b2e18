// The one dialog the shell has open (the closing dialog is separate and may stand over it).
import { useCallback, useState } from "react";
import type { Character, MainTab } from "../model/plannerData";

export type OpenDialog =
  | { kind: "none" }
  | { kind: "add" }
  | { kind: "edit"; character: Character }
  | { kind: "import" }
  | { kind: "focus" }
  | { kind: "settings" };

export interface ShellDialogs {
  openDialog: OpenDialog;
  /** The page tools' add action: the focus picker on "Current Focus", the add-character dialog elsewhere. */
  openAdd(): void;
  openEdit(character: Character): void;
  openImport(): void;
  openSettings(): void;
  close(): void;
}

export function useShellDialogs(tab: MainTab): ShellDialogs {
  const [openDialog, setOpenDialog] = useState<OpenDialog>({ kind: "none" });
  const close = useCallback(() => setOpenDialog({ kind: "none" }), []);
  return {
    openDialog,
    openAdd: () => setOpenDialog(tab === "Current Focus" ? { kind: "focus" } : { kind: "add" }),
    openEdit: (character) => setOpenDialog({ kind: "edit", character }),
    openImport: () => setOpenDialog({ kind: "import" }),
    openSettings: () => setOpenDialog({ kind: "settings" }),
    close,
  };
}
