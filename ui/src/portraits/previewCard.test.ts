import { newCharacter, PORTRAIT_CARD_DEFAULTS, type PortraitCardSettings } from "../model/plannerData";
import { placePreviewCard, previewCardContent, previewCardHasContent } from "./previewCard";

const ALL_OFF: PortraitCardSettings = {
  portrait: false,
  name: false,
  typeIcon: false,
  className: false,
  classImage: false,
  level: false,
  power: false,
};

describe("previewCardContent", () => {
  const planned = { ...newCharacter("Ayla", "Hero"), power: 1500 };
  it.each([
    ["level and power", { level: true, power: true }, planned, "Level: — · CP: 1,500"],
    ["level and power without a power", { level: true, power: true }, { ...planned, power: null }, "Level: —"],
    ["power only", { power: true }, { ...planned, level: 250, power: 39353173 }, "CP: 39,353,173"],
    ["level only", { level: true }, { ...planned, level: 250 }, "Level: 250"],
    ["neither", {}, planned, ""],
  ])("stats with %s", (_name, switches, character, stats) => {
    expect(previewCardContent(character, { ...ALL_OFF, ...switches }).stats).toBe(stats);
  });

  it("leaves out the name and class when their switches are off", () => {
    expect(previewCardContent(planned, ALL_OFF)).toEqual({ name: "", className: "", stats: "" });
    expect(previewCardContent(planned, PORTRAIT_CARD_DEFAULTS)).toMatchObject({ name: "Ayla", className: "Hero" });
  });
});

describe("previewCardHasContent", () => {
  const bare = newCharacter("Ayla", "Not a class");
  it.each([
    ["every switch off", {}, bare, false],
    ["the portrait switch without a portrait", { portrait: true }, bare, false],
    ["the portrait switch with a portrait", { portrait: true }, { ...bare, portrait: "managed:a.png" }, true],
    ["the type icon, even for a class without one", { typeIcon: true }, bare, true],
    ["the class image, even for a class without one", { classImage: true }, bare, true],
    ["the power switch without a power", { power: true }, bare, false],
    ["the level switch", { level: true }, bare, true],
  ])("%s", (_name, switches, character, expected) => {
    expect(previewCardHasContent(character, { ...ALL_OFF, ...switches })).toBe(expected);
  });
});

describe("placePreviewCard", () => {
  const viewport = { width: 1000, height: 800 };
  const size = { width: 200, height: 300 };
  const row = { x: 100, top: 100, bottom: 130, below: 4, above: 4 };
  it.each([
    ["below the anchor", row, size, { left: 100, top: 134 }],
    ["above an anchor 4 px above the bottom", { ...row, top: 770, bottom: 796 }, size, { left: 100, top: 466 }],
    ["at top 8 when taller than the window", row, { width: 200, height: 900 }, { left: 100, top: 8 }],
    ["centred at x 0 at the left margin", { ...row, x: 0, center: true }, size, { left: 8, top: 134 }],
    [
      "centred, in whole pixels",
      { ...row, x: 500.3, center: true },
      { width: 201, height: 300 },
      { left: 400, top: 134 },
    ],
    ["kept off the right edge", { ...row, x: 950 }, size, { left: 792, top: 134 }],
    ["with a fractional top kept as it is", { ...row, bottom: 130.5 }, size, { left: 100, top: 134.5 }],
  ])("%s", (_name, anchor, cardSize, spot) => {
    expect(placePreviewCard(anchor, cardSize, viewport)).toEqual(spot);
  });
});
