import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultPlannerData, newCharacter, serializePlannerData } from "../model/plannerData";
import { desktopStorage, PREVIEW_BACKUPS_KEY, PREVIEW_DATA_KEY, PREVIEW_FOLDER, previewStorage } from "./storageBridge";

function dataWith(...names: string[]) {
  const data = defaultPlannerData();
  for (const name of names) data.characters.push(newCharacter(name, "Hero", 200));
  return data;
}

function fakeHost(answers: Record<string, (args: Record<string, unknown>) => unknown>) {
  const invoke = vi.fn(async (command: string, args: object) => {
    const answer = answers[command];
    if (!answer) throw `unexpected ${command}`;
    return answer(args as Record<string, unknown>);
  });
  window.corvanelHost = { invoke, listen: () => () => {} };
  return invoke;
}

afterEach(() => {
  delete window.corvanelHost;
  localStorage.clear();
});

describe("desktop storage", () => {
  it.each([
    ["a data text", serializePlannerData(dataWith("Ayla")), 1],
    ["no data file", null, null],
    ["an empty text", "", null],
  ])("bootstrap with %s", async (_label, json, count) => {
    fakeHost({ bootstrap: () => ({ folder: "/data", json }) });
    const result = await desktopStorage().loadInitialData();
    expect(result.folder).toBe("/data");
    expect(result.data === null ? null : result.data.characters.length).toBe(count);
  });

  it("gives the defaults for a chosen folder without data and null when cancelled", async () => {
    let answer: unknown = { folder: "/new", json: null };
    fakeHost({ choose_folder: () => answer });
    const chosen = await desktopStorage().chooseFolder();
    expect(chosen?.folder).toBe("/new");
    expect(chosen?.data).toEqual(defaultPlannerData());
    answer = null;
    expect(await desktopStorage().chooseFolder()).toBeNull();
  });

  it("sends the validated text form with the snapshot flag and leaves the given data alone", async () => {
    const invoke = fakeHost({ save_data: () => null });
    const data = dataWith("Ayla");
    data.characters[0].portrait = "";
    data.characters[0].portraitSource = "manual"; // normalised away in the saved text only
    await desktopStorage().saveData(data);
    await desktopStorage().saveData(data, false);
    const [first, second] = invoke.mock.calls.map((call) => call[1] as { json: string; snapshot: boolean });
    expect(first.snapshot).toBe(true);
    expect(second.snapshot).toBe(false);
    expect(JSON.parse(first.json).characters[0].portraitSource).toBe("");
    expect(first.json.endsWith("}\n")).toBe(true);
    expect(data.characters[0].portraitSource).toBe("manual");
  });

  it("fails a save that does not validate without sending it", async () => {
    const invoke = fakeHost({ save_data: () => null });
    const data = dataWith("Ayla", " ayla ");
    await expect(desktopStorage().saveData(data)).rejects.toThrow("A character with that name already exists.");
    expect(invoke).not.toHaveBeenCalled();
  });

  it("passes the host's text on unchanged", async () => {
    fakeHost({ list_backups: () => Promise.reject("Choose a data folder first") });
    const failure = await desktopStorage()
      .listBackups()
      .catch((reason: unknown) => reason);
    expect(String(failure)).toBe("Choose a data folder first");
  });

  it("reads and migrates a backup", async () => {
    const old = { ...dataWith("Ayla"), version: "v1.1" };
    fakeHost({
      read_backup: (args) => (args.name === "17.json" ? JSON.stringify(old) : Promise.reject("Invalid backup")),
    });
    const data = await desktopStorage().readBackup("17.json");
    expect(data.version).toBe("v1.2");
    expect(data.characters[0].name).toBe("Ayla");
  });
});

describe("browser preview storage", () => {
  let clock = Date.UTC(2026, 0, 1);
  const preview = () =>
    previewStorage(
      () => localStorage,
      () => new Date(clock++),
    );

  it("starts with no folder, then loads what was stored under the preview folder", async () => {
    expect(await preview().loadInitialData()).toEqual({ folder: "", data: null });
    await preview().saveData(dataWith("Ayla"));
    const loaded = await preview().loadInitialData();
    expect(loaded.folder).toBe(PREVIEW_FOLDER);
    expect(loaded.data?.characters[0].name).toBe("Ayla");
    expect(localStorage.getItem(PREVIEW_DATA_KEY)).toBe(serializePlannerData(loaded.data!));
  });

  it("adds no backup for the first save, keeps five newest first, and none for quiet saves", async () => {
    const storage = preview();
    await storage.saveData(dataWith("A"));
    expect(await storage.listBackups()).toEqual([]);
    for (const name of ["B", "C", "D", "E", "F", "G"]) await storage.saveData(dataWith(name));
    const names = await storage.listBackups();
    expect(names).toHaveLength(5);
    expect(names.every((name) => name.length === 24 && name.endsWith("Z"))).toBe(true);
    expect([...names].sort().reverse()).toEqual(names);
    // The newest backup holds the data before the last save; the oldest ("A") is gone.
    expect((await storage.readBackup(names[0])).characters[0].name).toBe("F");
    expect((await storage.readBackup(names[4])).characters[0].name).toBe("B");
    await storage.saveData(dataWith("H"), false);
    expect(await storage.listBackups()).toEqual(names);
  });

  it("keeps a backup in the text form", async () => {
    localStorage.setItem(PREVIEW_DATA_KEY, JSON.stringify(dataWith("A")));
    await preview().saveData(dataWith("B"));
    const [backup] = JSON.parse(localStorage.getItem(PREVIEW_BACKUPS_KEY) ?? "[]") as { json: string }[];
    expect(backup.json).toBe(serializePlannerData(JSON.parse(backup.json)));
    expect(backup.json).toContain('\n  "schema": 1,');
  });

  it("fails the save when local storage refuses the write", async () => {
    const full = {
      getItem: () => null,
      setItem: () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      },
    } as unknown as Storage;
    await expect(previewStorage(() => full).saveData(dataWith("A"))).rejects.toThrow("quota");
  });

  it("always chooses the preview folder with new defaults", async () => {
    expect(await preview().chooseFolder()).toEqual({ folder: PREVIEW_FOLDER, data: defaultPlannerData() });
  });

  it("refuses a backup that is no longer stored", async () => {
    await expect(preview().readBackup("2026-01-01T00:00:00.000Z")).rejects.toThrow();
  });
});
