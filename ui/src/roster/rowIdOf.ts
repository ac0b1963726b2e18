// The character id of the roster row an event happened in, or "" outside the rows.
export function rowIdOf(target: EventTarget): string {
  const row = (target as Element).closest?.("tr[data-character]");
  return row?.getAttribute("data-character") ?? "";
}
