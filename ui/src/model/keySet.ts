// A set of strings spread over several small tables. A single Set grows several times slower per
// insert once it passes about 4,096 entries (its table moves out of the young heap), so checking a
// 10,000-row paste for repeated names cost far more than ten times a 1,000-row one. Small tables
// keep the cost per key flat as the paste grows.

const TABLES = 16;

function tableOf(key: string): number {
  let hash = key.length;
  for (let i = Math.max(0, key.length - 8); i < key.length; i++) hash = (hash * 31 + key.charCodeAt(i)) | 0;
  return hash & (TABLES - 1);
}

export interface KeySet {
  has(key: string): boolean;
  add(key: string): void;
}

export function createKeySet(keys: Iterable<string> = []): KeySet {
  const tables = Array.from({ length: TABLES }, () => new Set<string>());
  const set: KeySet = {
    has: (key) => tables[tableOf(key)].has(key),
    add: (key) => {
      tables[tableOf(key)].add(key);
    },
  };
  for (const key of keys) set.add(key);
  return set;
}
