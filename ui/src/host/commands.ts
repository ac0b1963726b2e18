// Typed calls of the program's own host commands (storage and images).
import { invokeHost } from "./bridge";

/** The answer of `bootstrap` and `choose_folder`. */
export interface FolderPayload {
  folder: string;
  json: string | null;
}

export const bootstrapCommand = (): Promise<FolderPayload> => invokeHost<FolderPayload>("bootstrap");
/** Null when the user cancelled the folder picker. */
export const chooseFolderCommand = (): Promise<FolderPayload | null> =>
  invokeHost<FolderPayload | null>("choose_folder");
export const saveDataCommand = (json: string, snapshot: boolean): Promise<unknown> =>
  invokeHost<unknown>("save_data", { json, snapshot });
export const listBackupsCommand = (): Promise<string[]> => invokeHost<string[]>("list_backups");
/** The backup's data text. */
export const readBackupCommand = (name: string): Promise<string> => invokeHost<string>("read_backup", { name });
/** A data URL of a managed image. */
export const readImageCommand = (name: string): Promise<string> => invokeHost<string>("read_image", { name });
