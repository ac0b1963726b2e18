// What the browser benchmarks share: the UI's modules loaded through Vite, the e2e harness's
// server, browser and page helpers, a built ui/dist, and a seeded roster.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const uiRoot = fileURLToPath(new URL("../../ui/", import.meta.url));
export const distRoot = join(uiRoot, "dist");
const requireUi = createRequire(`${uiRoot}package.json`);
export const { launchBrowser, serveFolder } = await import(pathToFileURL(join(uiRoot, "e2e/harness.mjs")).href);
export const { openWithStorage, PREVIEW_DATA_KEY } = await import(pathToFileURL(join(uiRoot, "e2e/pages.mjs")).href);
const vite = await import(pathToFileURL(requireUi.resolve("vite")).href);

/** A module of ui/ by its path there, e.g. "src/model/plannerData.ts". */
export const loadUiModule = async (path) =>
  (await vite.runnerImport(`${uiRoot}${path}`, { root: uiRoot, configFile: false, logLevel: "error" })).module;

export function ensureBuiltUi() {
  if (!existsSync(join(distRoot, "index.html"))) {
    execFileSync("npx", ["vite", "build", "--logLevel", "error"], { cwd: uiRoot, stdio: "inherit" });
  }
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let rosterModules;

/** A roster of `count` characters over all classes and a spread of levels, as the program stores it. */
export async function rosterText(count) {
  // Loaded once for every roster a run seeds.
  rosterModules ??= Promise.all([loadUiModule("src/model/plannerData.ts"), loadUiModule("src/model/legionRules.ts")]);
  const [planner, rules] = await rosterModules;
  const data = planner.defaultPlannerData();
  data.characters = Array.from({ length: count }, (_, i) => ({
    ...planner.newCharacter(
      `Bench${String(i).padStart(4, "0")}`,
      rules.CLASS_TABLE[i % 54].name,
      60 + ((i * 37) % 241),
    ),
    goalLevel: i % 3 === 0 ? 280 : null,
    power: i % 5 === 0 ? null : 1_000_000 + i * 7919,
    job5: i % 2 === 0,
  }));
  data.focus = data.characters.slice(0, 20).map((character) => character.id);
  return planner.serializePlannerData(data);
}
