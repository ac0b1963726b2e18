import { describe, expect, it } from "vitest";
import { classTypeOf } from "./classType";
import { CLASS_TABLE } from "./legionRules";

describe("classTypeOf", () => {
  it.each([
    ["Xenon", "Xenon", "/assets/Class Types/ClassType_Xenon.png"],
    ["Bowmaster", "Archer", "/assets/Class Types/ClassType_Bowman.png"],
    ["Bishop", "Mage", "/assets/Class Types/ClassType_Magician.png"],
    ["Buccaneer", "Pirate", "/assets/Class Types/ClassType_Pirate.png"],
    ["", "Unknown", ""],
    ["bowmaster", "Unknown", ""],
    ["Not A Class", "Unknown", ""],
  ])("gives %j the label %j and the icon %j", (name, label, image) => {
    expect(classTypeOf(name)).toEqual({ label, image });
  });

  it("gives every class of the table a known type with an icon", () => {
    for (const entry of CLASS_TABLE) {
      const type = classTypeOf(entry.name);
      expect(type.label, entry.name).not.toBe("Unknown");
      expect(type.image, entry.name).toMatch(/^\/assets\/Class Types\/ClassType_\w+\.png$/);
    }
    const labels = new Set(CLASS_TABLE.map((entry) => classTypeOf(entry.name).label));
    expect([...labels].sort()).toEqual(["Archer", "Mage", "Pirate", "Thief", "Warrior", "Xenon"]);
  });
});
