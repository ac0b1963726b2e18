// The texts a failed check or installation shows; the updater's own wording only picks one.
import { NETWORK_PATTERN, VERIFICATION_PATTERN } from "../host/matchedTexts";

export const VERIFY_FAILED_TEXT = "The update could not be verified (signature check failed).";
export const UNREACHABLE_TEXT = "Could not reach the update site. Check your internet connection.";
export const FAILED_PREFIX = "Update check failed: ";

function failureText(failure: unknown): string {
  if (typeof failure === "object" && failure !== null && "message" in failure && typeof failure.message === "string") {
    return failure.message;
  }
  return String(failure);
}

export function updateErrorMessage(failure: unknown): string {
  const text = failureText(failure);
  if (VERIFICATION_PATTERN.test(text)) return VERIFY_FAILED_TEXT;
  if (NETWORK_PATTERN.test(text)) return UNREACHABLE_TEXT;
  return FAILED_PREFIX + text;
}
