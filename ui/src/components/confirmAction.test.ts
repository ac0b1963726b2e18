import { afterEach, describe, expect, it, vi } from "vitest";
import { expectConsoleError } from "../testConsole";

async function loadConfirm() {
  vi.resetModules();
  return (await import("./confirmAction")).confirmAction;
}

afterEach(() => {
  delete window.corvanelHost;
  vi.restoreAllMocks();
});

describe("confirmAction", () => {
  it.each([true, false])("asks the browser's confirm box in the preview (answer %s)", async (answer) => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(answer);
    const confirmAction = await loadConfirm();
    await expect(confirmAction("Clear this equipment slot?")).resolves.toBe(answer);
    expect(confirm).toHaveBeenCalledWith("Clear this equipment slot?");
  });

  it.each([
    ["OK", true, true],
    ["Cancel", false, false],
    ["an answer that is not a boolean", "yes", false],
  ])("shows the host's warning box on the desktop and reads %s", async (_label, answer, expected) => {
    const invoke = vi.fn().mockResolvedValue(answer);
    window.corvanelHost = { invoke, listen: vi.fn() };
    const confirm = vi.spyOn(window, "confirm");
    const confirmAction = await loadConfirm();
    await expect(confirmAction("Delete Aria and its equipment records? You can undo this.")).resolves.toBe(expected);
    expect(invoke).toHaveBeenCalledWith("dialog:message", {
      message: "Delete Aria and its equipment records? You can undo this.",
      title: "Corvanel",
      kind: "warning",
      buttons: "ok_cancel",
    });
    expect(confirm).not.toHaveBeenCalled();
  });

  it("treats a failed host dialog as Cancel", async () => {
    window.corvanelHost = { invoke: vi.fn().mockRejectedValue("dialog failed"), listen: vi.fn() };
    expectConsoleError(/^Confirmation dialog: HostError: dialog failed\n/);
    const confirmAction = await loadConfirm();
    await expect(confirmAction("Switch data folders?")).resolves.toBe(false);
  });
});
