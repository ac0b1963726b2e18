// Typed call of the host's native message dialog.
import { invokeHost } from "./bridge";

export type MessageKind = "info" | "warning" | "error";
export type MessageButtons = "ok" | "ok_cancel" | "yes_no";

export interface MessageDialogOptions {
  message: string;
  title: string;
  kind: MessageKind;
  buttons: MessageButtons;
}

/** Resolves to true only when the user chose OK or Yes. */
export const messageDialog = async (options: MessageDialogOptions): Promise<boolean> =>
  (await invokeHost<unknown>("dialog:message", { ...options })) === true;
