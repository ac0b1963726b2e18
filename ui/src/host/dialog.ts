// The host's native message box, used for yes/no questions.
import { invokeHost } from "./bridge";

/** Asks with OK and Cancel; true only when OK was chosen. */
export async function askOkCancel(message: string, title = "Corvanel"): Promise<boolean> {
  const answer = await invokeHost<unknown>("dialog:message", {
    message,
    title,
    kind: "warning",
    buttons: "ok_cancel",
  });
  return answer === true;
}
