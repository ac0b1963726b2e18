import { CLASS_TABLE } from "../model/legionRules";
import { classOptions, moveHighlight, placeClassList } from "./classOptions";

describe("classOptions", () => {
  it("lists all classes for an empty text, in the default collation", () => {
    const all = classOptions("");
    expect(all).toHaveLength(CLASS_TABLE.length);
    expect([...all]).toEqual([...all].sort(new Intl.Collator().compare));
  });

  it.each([
    ["BOW", ["Bowmaster"]],
    ["night ", ["Night Lord", "Night Walker"]],
    ["night", ["Dark Knight", "Night Lord", "Night Walker"]],
    // Blanks are part of the text: nothing is trimmed.
    [" lord", ["Night Lord"]],
    ["bowmaster ", []],
    ["zzz", []],
  ])("%j lists %j", (text, names) => {
    expect(classOptions(text)).toEqual(names);
  });
});

describe("placeClassList", () => {
  const viewport = { width: 1000, height: 800 };
  it.each([
    [
      "below the field, at the field's width",
      { left: 100, bottom: 200, width: 300 },
      { left: 100, top: 204, width: 300 },
    ],
    ["never narrower than 200 px", { left: 100, bottom: 200, width: 120 }, { left: 100, top: 204, width: 200 }],
    ["8 px from the right edge", { left: 900, bottom: 200, width: 150 }, { left: 792, top: 204, width: 200 }],
    ["8 px from the left edge", { left: -30, bottom: 200, width: 150 }, { left: 8, top: 204, width: 200 }],
    ["lifted to 250 px above the bottom", { left: 100, bottom: 700, width: 250 }, { left: 100, top: 550, width: 250 }],
  ])("%s", (_name, field, place) => {
    expect(placeClassList(field, viewport)).toEqual(place);
  });

  it("keeps 8 px at the top and left of a tiny window", () => {
    expect(placeClassList({ left: 50, bottom: 100, width: 300 }, { width: 250, height: 200 })).toEqual({
      left: 8,
      top: 8,
      width: 300,
    });
  });
});

describe("moveHighlight", () => {
  it.each([
    [0, 1, 5, 1],
    [4, 1, 5, 4],
    [0, -1, 5, 0],
    [3, -1, 5, 2],
    [0, 1, 0, 0],
    [0, -1, 0, 0],
  ] as const)("%i %i over %i gives %i", (index, step, count, expected) => {
    expect(moveHighlight(index, step, count)).toBe(expected);
  });
});
