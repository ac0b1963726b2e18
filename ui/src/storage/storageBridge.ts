// The storage bridge: the only code that loads and saves the planner data, through
// the host's storage commands on the desktop and the web view's local storage in
// the browser preview.
import { IS_DESKTOP } from "../host/bridge";
import {
  bootstrapCommand,
  chooseFolderCommand,
  listBackupsCommand,
  readBackupCommand,
  saveDataCommand,
} from "../host/commands";
import { defaultPlannerData, loadPlannerData, serializePlannerData, type PlannerData } from "../model/plannerData";

export const PREVIEW_DATA_KEY = "corvanel-preview";
export const PREVIEW_BACKUPS_KEY = "corvanel-backups";
export const PREVIEW_FOLDER = "Browser preview (not desktop storage)";
export const PREVIEW_BACKUP_LIMIT = 5;

/** What a load answers: the folder text (empty: none chosen) and its data, if any. */
export interface LoadResult {
  folder: string;
  data: PlannerData | null;
}

export interface StorageBridge {
  loadInitialData(): Promise<LoadResult>;
  /** Null when the user cancelled. */
  chooseFolder(): Promise<LoadResult | null>;
  saveData(data: PlannerData, snapshot?: boolean): Promise<void>;
  listBackups(): Promise<string[]>;
  readBackup(name: string): Promise<PlannerData>;
}

interface PreviewBackup {
  name: string;
  json: string;
}

function parseData(text: string): PlannerData {
  return loadPlannerData(JSON.parse(text));
}

/**
 * Validates a copy, so a save never rewrites the live data that the views
 * and the undo history share, and gives its text form.
 */
function checkedText(data: PlannerData): string {
  return serializePlannerData(loadPlannerData(structuredClone(data)));
}

export function desktopStorage(): StorageBridge {
  return {
    async loadInitialData() {
      const payload = await bootstrapCommand();
      const json = payload.json;
      return { folder: payload.folder, data: typeof json === "string" && json !== "" ? parseData(json) : null };
    },
    async chooseFolder() {
      const payload = await chooseFolderCommand();
      if (payload === null) return null;
      const json = payload.json;
      return {
        folder: payload.folder,
        data: typeof json === "string" && json !== "" ? parseData(json) : defaultPlannerData(),
      };
    },
    async saveData(data, snapshot = true) {
      await saveDataCommand(checkedText(data), snapshot);
    },
    listBackups: () => listBackupsCommand(),
    async readBackup(name) {
      return parseData(await readBackupCommand(name));
    },
  };
}

export function previewStorage(
  storage: () => Storage = () => window.localStorage,
  now: () => Date = () => new Date(),
): StorageBridge {
  const readBackups = (): PreviewBackup[] => {
    const text = storage().getItem(PREVIEW_BACKUPS_KEY);
    if (text === null) return [];
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as PreviewBackup[]) : [];
  };
  return {
    async loadInitialData() {
      const text = storage().getItem(PREVIEW_DATA_KEY);
      if (text === null) return { folder: "", data: null };
      return { folder: PREVIEW_FOLDER, data: parseData(text) };
    },
    async chooseFolder() {
      return { folder: PREVIEW_FOLDER, data: defaultPlannerData() };
    },
    async saveData(data, snapshot = true) {
      const text = checkedText(data);
      const store = storage();
      const previous = store.getItem(PREVIEW_DATA_KEY);
      const backups = readBackups();
      if (previous !== null && snapshot) {
        backups.unshift({ name: now().toISOString(), json: serializePlannerData(JSON.parse(previous) as PlannerData) });
      }
      store.setItem(PREVIEW_BACKUPS_KEY, JSON.stringify(backups.slice(0, PREVIEW_BACKUP_LIMIT)));
      store.setItem(PREVIEW_DATA_KEY, text);
    },
    async listBackups() {
      return readBackups().map((backup) => backup.name);
    },
    async readBackup(name) {
      const backup = readBackups().find((candidate) => candidate.name === name);
      if (!backup) throw new Error("That backup is no longer stored.");
      return parseData(backup.json);
    },
  };
}

/** The bridge for this page, chosen once at start. */
export const storageBridge: StorageBridge = IS_DESKTOP ? desktopStorage() : previewStorage();
