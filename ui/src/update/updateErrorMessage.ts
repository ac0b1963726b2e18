// The texts a failed check or installation shows; the updater's own wording only picks one.

export const VERIFY_FAILED_TEXT = "The update could not be verified (signature check failed).";
export const UNREACHABLE_TEXT = "Could not reach the update site. Check your internet connection.";
export const FAILED_PREFIX = "Update check failed: ";

const VERIFICATION = /pubkey|public key|signature/i;
// "timeout", "timedout", "time out", "timed out".
const NETWORK = /network|dns|connect|error sending request|timed? ?out/i;

function failureText(failure: unknown): string {
  if (typeof failure === "object" && failure !== null && "message" in failure && typeof failure.message === "string") {
    return failure.message;
  }
  return String(failure);
}

export function updateErrorMessage(failure: unknown): string {
  const text = failureText(failure);
  if (VERIFICATION.test(text)) return VERIFY_FAILED_TEXT;
  if (NETWORK.test(text)) return UNREACHABLE_TEXT;
  return FAILED_PREFIX + text;
}
