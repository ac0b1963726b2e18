import { pruneCharacterReferences } from "./characterReferences";
import { defaultPlannerData } from "./plannerDefaults";
import { character } from "./testRoster";

describe("pruneCharacterReferences", () => {
  // The roster keeps "c" and "d"; "a" and "b" are gone. Tabs open before: a, b, c.
  it.each<[string, string, string[] | undefined, string]>([
    ["a replaced roster, the active tab pruned", "b", undefined, "c"],
    ["a replaced roster, the active id naming no open tab", "zzz", undefined, "c"],
    ["a removal of the active character", "b", ["b"], "c"],
    ["a removal of another character", "zzz", ["a"], "zzz"],
    ["a removal of another character, the active tab kept", "c", ["a"], "c"],
  ])("after %s", (_label, activeBefore, removed, activeAfter) => {
    const data = defaultPlannerData();
    data.characters = [character("c", "Hero", 200), character("d", "Hero", 200)];
    data.focus = ["a", "c", "b", "d"];
    data.settings.equipmentTabs = ["a", "b", "c"];
    data.settings.equipmentActive = activeBefore;
    pruneCharacterReferences(data, removed && new Set(removed));
    expect(data.focus).toEqual(["c", "d"]);
    expect(data.settings.equipmentTabs).toEqual(["c"]);
    expect(data.settings.equipmentActive).toBe(activeAfter);
  });

  it("leaves no active tab when none remains", () => {
    const data = defaultPlannerData();
    data.focus = ["a"];
    data.settings.equipmentTabs = ["a"];
    data.settings.equipmentActive = "a";
    pruneCharacterReferences(data);
    expect(data.focus).toEqual([]);
    expect(data.settings).toMatchObject({ equipmentTabs: [], equipmentActive: "" });
  });
});
