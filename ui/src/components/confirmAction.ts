// The yes/no question before a destructive action: the host's native box, or the browser's.
import { IS_DESKTOP } from "../host/bridge";
import { messageDialog } from "../host/dialogs";

/** Resolves to true only when the user chose OK. */
export async function confirmAction(message: string): Promise<boolean> {
  if (!IS_DESKTOP) return window.confirm(message);
  try {
    return await messageDialog({ message, title: "Corvanel", kind: "warning", buttons: "ok_cancel" });
  } catch (error) {
    // The user was never asked, so nothing may go ahead; the callers have no error path.
    console.error("Confirmation dialog:", error);
    return false;
  }
}
