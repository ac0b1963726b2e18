// What a rule's thrown failure says: an Error's message, anything else as text.
export function failureMessage(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}
