// Parsers of the Level and Combat Power fields, shared by the dialogs, the inline edits and the load.
import { MAX_POWER } from "./plannerDefaults";

const LEVEL_MESSAGE = "Level must be a whole number from 1 to 300, or blank.";
const POWER_FORMAT_MESSAGE = "Use a positive number or K, M, B suffix.";
const POWER_WHOLE_MESSAGE = "Combat Power must be a nonnegative whole number.";

export function parseLevel(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  if (!/^[0-9]+$/.test(trimmed)) throw new Error(LEVEL_MESSAGE);
  const value = Number(trimmed);
  if (value < 1 || value > 300) throw new Error(LEVEL_MESSAGE);
  return value;
}

const POWER_PATTERN = /^([0-9]+)(?:\.([0-9]+))?([kmb])?$/i;
const SUFFIX_EXPONENT: Record<string, number> = { k: 3, m: 6, b: 9 };

/** Combat Power with thousands separators, blanks and a K/M/B suffix, computed exactly in decimal. */
export function parsePower(text: string): number | null {
  if (text.trim() === "") return null;
  const compact = text.replace(/[\s,]/g, "");
  const match = POWER_PATTERN.exec(compact);
  if (!match) throw new Error(POWER_FORMAT_MESSAGE);
  const [, whole, fraction = "", suffix] = match;
  // value = digits / 10^fraction.length * 10^suffixExponent, kept as a BigInt ratio so that 2.01M stays 2,010,000.
  const exponent = suffix ? SUFFIX_EXPONENT[suffix.toLowerCase()] : 0;
  const numerator = BigInt(whole + fraction) * 10n ** BigInt(exponent);
  const denominator = 10n ** BigInt(fraction.length);
  if (numerator > BigInt(MAX_POWER) * denominator) return MAX_POWER;
  if (numerator % denominator !== 0n) throw new Error(POWER_WHOLE_MESSAGE);
  return Number(numerator / denominator);
}
