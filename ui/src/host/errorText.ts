// How a failure reads in the error banner and the dialogs: the host's text
// unchanged, an error raised here as "Error: " and its message.
export function errorText(failure: unknown): string {
  return String(failure);
}
