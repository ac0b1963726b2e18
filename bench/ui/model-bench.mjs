// Times the Legion rules that run on every draw, on a 1,000-character roster with many equal levels.
// Run: node bench/ui/model-bench.mjs   (after `npm ci` in ui/)
// Prints the median per call of each function and the ratio of classSummary to one level sort;
// classSummary should stay within 3 level sorts (it needs two sorts and linear passes at most).

import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";

const uiRoot = fileURLToPath(new URL("../../ui/", import.meta.url));
const vite = await import(pathToFileURL(createRequire(`${uiRoot}package.json`).resolve("vite")).href);
const { module: rules } = await vite.runnerImport(`${uiRoot}src/model/legionRules.ts`, {
  root: uiRoot,
  configFile: false,
  logLevel: "error",
});

const ROSTER_SIZE = 1000;
const ROUNDS = 201;
const TARGET_RATIO = 3;

// Fixed pseudo-random roster: a handful of levels so most comparisons fall through to the tie-break.
function makeRoster() {
  let seed = 1;
  const random = (n) => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0), (seed >>> 16) % n);
  const levels = [null, 60, 100, 140, 200, 200, 220, 250, 260, 275, 300];
  return Array.from({ length: ROSTER_SIZE }, (_, i) => ({
    id: crypto.randomUUID(),
    name: `Char${random(ROSTER_SIZE)}x${i}`,
    className: rules.CLASS_TABLE[random(rules.CLASS_TABLE.length)].name,
    level: levels[random(levels.length)],
    goalLevel: null,
    power: random(4) === 0 ? null : random(20) * 1_000_000,
    portrait: "",
    portraitSource: "",
    job5: false,
    job6: false,
    equipment: {},
  }));
}

function medianMs(run) {
  for (let i = 0; i < 20; i++) run();
  const times = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const roster = makeRoster();
const cases = {
  'sortCharacters "level"': () => rules.sortCharacters(roster, "level"),
  'sortCharacters "name"': () => rules.sortCharacters(roster, "name"),
  'sortCharacters "power"': () => rules.sortCharacters(roster, "power"),
  legionMembers: () => rules.legionMembers(roster),
  legionLevel: () => rules.legionLevel(roster),
  classSummary: () => rules.classSummary(roster),
};

const medians = {};
for (const [name, run] of Object.entries(cases)) {
  medians[name] = medianMs(run);
  console.log(`${name.padEnd(24)} ${medians[name].toFixed(3).padStart(8)} ms median per call`);
}
const ratio = medians.classSummary / medians['sortCharacters "level"'];
console.log(`classSummary / sortCharacters "level": ${ratio.toFixed(2)} (target at most ${TARGET_RATIO})`);
