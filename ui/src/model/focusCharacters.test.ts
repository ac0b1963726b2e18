import { focusCharacters } from "./focusCharacters";
import { defaultPlannerData } from "./plannerDefaults";
import { character } from "./testRoster";

describe("focusCharacters", () => {
  it("lists focus characters by level unless manual, skipping unknown ids", () => {
    const data = defaultPlannerData();
    data.characters = [
      character("Alpha", "Hero", 200, { power: 5 }),
      character("beta", "Zero", 250, { power: 9 }),
      character("Gamma", "Hero", null, { power: null }),
      character("Delta", "Bishop", 180, { power: 7 }),
    ];
    data.focus = ["Gamma", "ghost", "Alpha", "beta"];
    data.settings.sort = "name";
    expect(focusCharacters(data).map((c) => c.id)).toEqual(["beta", "Alpha", "Gamma"]);
    data.settings.focusManual = true;
    expect(focusCharacters(data).map((c) => c.id)).toEqual(["Gamma", "Alpha", "beta"]);
  });
});
