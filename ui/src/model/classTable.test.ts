import { CLASS_TABLE } from "./classTable";

const tally = (field: "race" | "type") =>
  CLASS_TABLE.reduce<Record<string, number>>(
    (counts, row) => ({ ...counts, [row[field]]: (counts[row[field]] ?? 0) + 1 }),
    {},
  );

test("54 classes with unique names and artwork under the class icons folder", () => {
  expect(CLASS_TABLE).toHaveLength(54);
  expect(new Set(CLASS_TABLE.map((row) => row.name)).size).toBe(54);
  expect(CLASS_TABLE.every((row) => /^\/assets\/Class Icons\/ClassButton_\S+\.png$/.test(row.image))).toBe(true);
  expect(CLASS_TABLE[0].name).toBe("Bowmaster");
  expect(CLASS_TABLE[53].name).toBe("Erel Light");
});

test("races and types", () => {
  expect(tally("race")).toEqual({
    Explorer: 15,
    Resistance: 7,
    Cygnus: 6,
    Hero: 6,
    Nova: 4,
    Flora: 4,
    Anima: 3,
    Other: 2,
    Sengoku: 2,
    Jianghu: 2,
    Shine: 2,
    Demon: 1,
  });
  expect(tally("type")).toEqual({ Warrior: 15, Mage: 14, Pirate: 9, Thief: 8, Archer: 7, "Thief/Pirate": 1 });
});

test("multi-line texts keep their line breaks", () => {
  const lethe = CLASS_TABLE.find((row) => row.name === "Lethe")!;
  expect(lethe.legion).toBe("All Stats: +10/20/30/40/50\n& Max HP: +500/1000/1500/2000/2500");
  const kain = CLASS_TABLE.find((row) => row.name === "Kain")!;
  expect(kain.link.split("\n")).toEqual([
    "By defeating 8 enemies or attacking a boss 5 times, you gain 1 stack of Time to Prepare. At 5 stacks of Time to Prepare, your damage increases by 25% for 20 sec.",
    "Cooldown: 40 sec",
  ]);
  expect(CLASS_TABLE.find((row) => row.name === "F/P Mage")!.image).toBe(
    "/assets/Class Icons/ClassButton_Arch_Mage_(Fire,_Poison).png",
  );
});
