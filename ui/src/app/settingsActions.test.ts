import { describe, expect, it, vi } from "vitest";
import { makeSettingsActions, RESTORE_BACKUP_QUESTION, SWITCH_FOLDER_QUESTION } from "./settingsActions";

function setUp(answer: boolean, restored = true) {
  const session = { chooseAnotherFolder: vi.fn(async () => {}), restoreBackup: vi.fn(async () => restored) };
  const confirm = vi.fn(async () => answer);
  const close = vi.fn();
  return { session, confirm, close, actions: makeSettingsActions(session, confirm, close) };
}

describe("settings actions", () => {
  it("changes nothing when either question is cancelled", async () => {
    const { session, confirm, close, actions } = setUp(false);
    await actions.chooseFolder();
    await actions.restoreBackup("1.json");
    expect(confirm.mock.calls).toEqual([[SWITCH_FOLDER_QUESTION], [RESTORE_BACKUP_QUESTION]]);
    expect(session.chooseAnotherFolder).not.toHaveBeenCalled();
    expect(session.restoreBackup).not.toHaveBeenCalled();
    expect(close).not.toHaveBeenCalled();
  });

  it("closes the dialog after any folder switch, and after a restore only when it worked", async () => {
    const worked = setUp(true, true);
    await worked.actions.chooseFolder();
    await worked.actions.restoreBackup("1.json");
    expect(worked.session.restoreBackup).toHaveBeenCalledWith("1.json");
    expect(worked.close).toHaveBeenCalledTimes(2);
    const failed = setUp(true, false);
    await failed.actions.restoreBackup("1.json");
    expect(failed.close).not.toHaveBeenCalled();
  });
});
