import { describe, expect, it } from "vitest";
import { createKeySet } from "./keySet";

describe("createKeySet", () => {
  it("holds exactly the keys added, across all of its tables", () => {
    const added = Array.from({ length: 20_000 }, (_, i) => `name${i}`);
    const set = createKeySet(added.filter((_, i) => i % 2 === 0));
    for (const [i, key] of added.entries()) expect(set.has(key)).toBe(i % 2 === 0);
  });

  it.each([[""], ["a"], ["ünïcödé name"], ["x".repeat(200)], ["name "], ["Name"]])(
    "tells %j apart from its neighbours",
    (key) => {
      const set = createKeySet();
      expect(set.has(key)).toBe(false);
      set.add(key);
      expect(set.has(key)).toBe(true);
      expect(set.has(`${key}?`)).toBe(false);
      expect(set.has(`?${key}`)).toBe(false);
    },
  );
});
