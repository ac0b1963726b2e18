import { existsSync, readFileSync, readdirSync } from "node:fs";
import { resolve } from "node:path";
import { classTypeOf } from "../model/classType";
import { CLASS_TABLE, LEGION_RANKS, MILESTONE_ICONS } from "../model/legionRules";

// The generated artwork must match, name for name, the paths the interface uses.
const assetsDir = resolve(__dirname, "../../assets");

function filesOf(folder: string): string[] {
  return readdirSync(resolve(assetsDir, folder)).sort();
}

function namesUnder(folder: string, paths: readonly string[]): string[] {
  const prefix = `/assets/${folder}/`;
  for (const path of paths) expect(path.startsWith(prefix), path).toBe(true);
  return paths.map((path) => path.slice(prefix.length)).sort();
}

describe("artwork folders", () => {
  it.each([
    ["Class Icons", CLASS_TABLE.map((entry) => entry.image), 54],
    ["Legion Ranks", LEGION_RANKS.map((rank) => rank.image), 25],
    ["Milestones", Object.values(MILESTONE_ICONS).filter((path): path is string => !!path), 23],
  ])("%s holds exactly the images the tables name", (folder, paths, count) => {
    expect(filesOf(folder)).toEqual(namesUnder(folder, paths));
    expect(paths).toHaveLength(count);
  });

  it("holds the six class type marks and the fifteen application icons", () => {
    expect(filesOf("Class Types")).toEqual(
      ["Bowman", "Magician", "Pirate", "Thief", "Warrior", "Xenon"].map((t) => `ClassType_${t}.png`),
    );
    const sizes = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256, 512];
    expect(filesOf("App Icon")).toEqual(
      [...sizes.map((s) => `icon_${s}.png`), "icon.ico", "icon_large.svg", "icon_small.svg", "preview.png"].sort(),
    );
  });

  it("has a class type mark for every class of the table", () => {
    const marks = new Set(CLASS_TABLE.map((entry) => classTypeOf(entry.name).image));
    expect(namesUnder("Class Types", [...marks])).toEqual(filesOf("Class Types"));
  });

  it("keeps the path with brackets and commas that the build must serve", () => {
    expect(existsSync(resolve(assetsDir, "Class Icons/ClassButton_Arch_Mage_(Fire,_Poison).png"))).toBe(true);
  });

  it("draws PNGs of the stated square sizes", () => {
    for (const size of [16, 48, 128, 512]) {
      expect(pngSize(`App Icon/icon_${size}.png`)).toEqual([size, size]);
    }
  });

  it("packs ten 32-bit images from 16 to 256 pixels into the icon file", () => {
    for (const file of ["App Icon/icon.ico", "../../icons/icon.ico"]) {
      const ico = readFileSync(resolve(assetsDir, file));
      expect(ico.readUInt16LE(2)).toBe(1);
      const count = ico.readUInt16LE(4);
      const entries = Array.from({ length: count }, (_, i) => {
        const at = 6 + 16 * i;
        const offset = ico.readUInt32LE(at + 12);
        const length = ico.readUInt32LE(at + 8);
        expect(offset + length).toBeLessThanOrEqual(ico.length);
        expect(ico.subarray(offset, offset + 4).toString("latin1")).toBe("\x89PNG");
        return { size: ico[at] || 256, bits: ico.readUInt16LE(at + 6) };
      });
      expect(entries.map((e) => e.size)).toEqual([16, 20, 24, 32, 40, 48, 64, 96, 128, 256]);
      expect(entries.every((e) => e.bits === 32)).toBe(true);
    }
  });
});

function pngSize(file: string): [number, number] {
  const png = readFileSync(resolve(assetsDir, file));
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}
