// Test-only: a console.error (React's act() warning among them) fails the test that printed it,
// unless that test declared the print with expectConsoleError.
import { format } from "node:util";

interface Expected {
  pattern: RegExp;
  seen: boolean;
}

let printed: string[] = [];
let expected: Expected[] = [];

function collect(...args: unknown[]): void {
  printed.push(format(...args));
}

/** Sends console.error to the collector; again before each test, since a test may replace it. */
export function watchConsoleErrors(): void {
  console.error = collect;
}

/** Declares that the running test prints at least one console.error matching the pattern. */
export function expectConsoleError(pattern: RegExp): void {
  expected.push({ pattern, seen: false });
}

/** Throws with every print no declaration covers and every declaration no print met, then starts over. */
export function checkConsoleErrors(): void {
  const unexpected = printed.filter((message) => {
    const covering = expected.filter((e) => message.search(e.pattern) !== -1);
    for (const e of covering) e.seen = true;
    return covering.length === 0;
  });
  const unmet = expected.filter((e) => !e.seen);
  printed = [];
  expected = [];
  const faults = [
    ...unexpected.map((message) => `Unexpected console.error:\n${message}`),
    ...unmet.map((e) => `No console.error matched ${String(e.pattern)}.`),
  ];
  if (faults.length > 0) throw new Error(faults.join("\n\n"));
}
