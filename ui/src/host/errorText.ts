// How a failure reads in the error banner and the dialogs: the host's text
// unchanged, an error raised here as "Error: " and its message.
export function errorText(failure: unknown): string {
  return String(failure);
}

/** The failure's text without one leading "Error: ", as the image fields and the portrait refresh show it. */
export function plainErrorText(failure: unknown): string {
  return errorText(failure).replace(/^Error: /, "");
}
