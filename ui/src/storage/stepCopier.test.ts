import { describe, expect, it } from "vitest";
import { StepCopier } from "./stepCopier";

describe("StepCopier", () => {
  const roster = () => ({
    characters: [
      { name: "A", gear: { hat: 1 } },
      { name: "B", gear: { hat: 2 } },
    ],
    focus: ["A"],
  });

  it("copies the parts that changed and shares the copies of the rest with the last copy", () => {
    const copier = new StepCopier();
    const first = roster();
    const firstCopy = copier.copy(first);
    // The next value as an edit builds it: new top and list, one new character, the rest shared.
    const next = { ...first, characters: [{ ...first.characters[0], name: "A2" }, first.characters[1]] };
    const nextCopy = copier.copy(next);
    expect(nextCopy).toEqual(next);
    expect(nextCopy).not.toBe(firstCopy);
    expect(nextCopy.characters[1]).toBe(firstCopy.characters[1]);
    expect(nextCopy.focus).toBe(firstCopy.focus);
    expect(nextCopy.characters[0]).not.toBe(firstCopy.characters[0]);
    // The edited character's unchanged part is still the same object as before, so its copy is shared too.
    expect(nextCopy.characters[0].gear).toBe(firstCopy.characters[0].gear);
    expect(nextCopy.characters[0]).not.toBe(next.characters[0]);
  });

  it("copies afresh what was changed in place since it was copied, and keeps the older copy", () => {
    const copier = new StepCopier();
    const value = roster();
    const firstCopy = copier.copy(value);
    value.characters[1].gear.hat = 9;
    value.focus.push("B");
    const secondCopy = copier.copy(value);
    expect(secondCopy).toEqual(value);
    expect(firstCopy).toEqual(roster());
    expect(secondCopy.characters[0]).toBe(firstCopy.characters[0]);
    expect(secondCopy.characters[1]).not.toBe(firstCopy.characters[1]);
  });

  it.each([
    ["an added key", (v: Record<string, unknown>) => (v.extra = null)],
    ["a removed key", (v: Record<string, unknown>) => delete v.name],
    ["a value of another type", (v: Record<string, unknown>) => (v.name = ["A"])],
  ])("tells %s apart from the copy it has", (_what, change) => {
    const copier = new StepCopier();
    const value = roster();
    copier.copy(value);
    change(value.characters[0] as Record<string, unknown>);
    expect(copier.copy(value)).toEqual(value);
  });

  it('keeps a "__proto__" entry of the data as a plain entry', () => {
    const copier = new StepCopier();
    const value = JSON.parse('{"settings":{"__proto__":{"x":1},"tab":"Roster"}}');
    const copy = copier.copy(value);
    expect(Object.hasOwn(copy.settings, "__proto__")).toBe(true);
    expect(Object.getPrototypeOf(copy.settings)).toBe(Object.prototype);
    expect(JSON.stringify(copy)).toBe(JSON.stringify(value));
  });
});
