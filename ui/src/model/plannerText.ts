// The text form of the planner data: two-space JSON with one trailing line feed, keys in the value's order.
import type { PlannerData } from "./plannerTypes";

const INDENT = "  ";

function numberText(value: number): string {
  if (!Number.isFinite(value)) return "null";
  // String() would write 1e21 and above with an exponent; whole numbers are written as plain digits.
  if (Number.isInteger(value) && Math.abs(value) >= 1e21) return BigInt(value).toString();
  return String(value);
}

function write(value: unknown, indent: string): string | undefined {
  if (value === null) return "null";
  switch (typeof value) {
    case "string":
      // JSON.stringify escapes exactly the quotation mark, the backslash and the controls below U+0020,
      // with lower-case hex digits, and writes every other character as it is.
      return JSON.stringify(value);
    case "number":
      return numberText(value);
    case "boolean":
      return value ? "true" : "false";
    case "object":
      break;
    default:
      return undefined; // undefined and functions are left out, as JSON.stringify does
  }
  const inner = indent + INDENT;
  if (Array.isArray(value)) {
    if (value.length === 0) return "[]";
    const elements = value.map((element) => inner + (write(element, inner) ?? "null"));
    return `[\n${elements.join(",\n")}\n${indent}]`;
  }
  const members: string[] = [];
  for (const key of Object.keys(value as object)) {
    const text = write((value as Record<string, unknown>)[key], inner);
    if (text !== undefined) members.push(`${inner}${JSON.stringify(key)}: ${text}`);
  }
  if (members.length === 0) return "{}";
  return `{\n${members.join(",\n")}\n${indent}}`;
}

/** The text sent to the host and kept by the browser preview. */
export function serializePlannerData(data: PlannerData): string {
  return `${write(data, "")}\n`;
}
