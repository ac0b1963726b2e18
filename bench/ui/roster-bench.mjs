// Browser benchmark of the roster in the browser preview: first paint of the empty workspace and of the
// Full Roster with 42 and 500 characters, and the time from an inline level edit's Enter to the next paint.
// Run: node bench/ui/roster-bench.mjs   (after scripts/build, or it builds ui/dist itself)
// Targets: the edit at 500 characters paints within one 16.7 ms frame; the 500/42 first-paint ratio stays under 6.

import {
  distRoot,
  ensureBuiltUi,
  launchBrowser,
  loadUiModule as load,
  median,
  openWithStorage,
  PREVIEW_DATA_KEY,
  serveFolder,
} from "./browserBench.mjs";

const planner = await load("src/model/plannerData.ts");
const rules = await load("src/model/legionRules.ts");

const RUNS = 9;
const EDITS = 15;
const FRAME_MS = 16.7;
const TARGET_RATIO = 6;

ensureBuiltUi();

const server = await serveFolder(distRoot);
const origin = server.url;

/** A roster of `count` characters over all classes and a spread of levels, as the preview stores it. */
function seedText(count) {
  const data = planner.defaultPlannerData();
  data.characters = Array.from({ length: count }, (_, i) => ({
    ...planner.newCharacter(`Bench${String(i).padStart(4, "0")}`, rules.CLASS_TABLE[i % 54].name, 60 + ((i * 37) % 241)),
    goalLevel: i % 3 === 0 ? 280 : null,
    power: i % 5 === 0 ? null : 1_000_000 + i * 7919,
    job5: i % 2 === 0,
  }));
  data.focus = data.characters.slice(0, 20).map((character) => character.id);
  return planner.serializePlannerData(data);
}


// Resolves with the page time at which the first frame showing the roster of `count` characters has been painted.
function firstPaintProbe(count) {
  return `(() => {
    window.__rosterPainted = new Promise((resolve) => {
      const check = () => {
        // Every row is drawn, or a long roster's visible window with the space standing for the rest.
        const drawn = document.querySelectorAll(".roster tbody tr[data-character]").length;
        if (drawn < ${count} && !(drawn > 0 && document.querySelector(".roster tbody tr.roster-spacer"))) return false;
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
        return true;
      };
      const observer = new MutationObserver(() => check() && observer.disconnect());
      observer.observe(document, { childList: true, subtree: true });
    });
  })();`;
}

const browser = await launchBrowser();

async function openSeeded(count) {
  const context = await browser.newContext({ viewport: { width: 1540, height: 950 } });
  await context.addInitScript(firstPaintProbe(count));
  const page = await context.newPage();
  await openWithStorage(page, origin, { [PREVIEW_DATA_KEY]: seedText(count) });
  const painted = await page.evaluate(() => window.__rosterPainted);
  return { context, page, painted };
}

async function firstPaints(count) {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const { context, painted } = await openSeeded(count);
    times.push(painted);
    await context.close();
  }
  return median(times);
}

// The first paint of the workspace with no characters: the floor the roster's first paints stand on.
async function emptyWorkspacePaint() {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const context = await browser.newContext({ viewport: { width: 1540, height: 950 } });
    await context.addInitScript(`(() => {
      window.__workspacePainted = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (!document.querySelector("main.workspace")) return;
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
        });
        observer.observe(document, { childList: true, subtree: true });
      });
    })();`);
    const page = await context.newPage();
    await openWithStorage(page, origin, { [PREVIEW_DATA_KEY]: seedText(0) });
    times.push(await page.evaluate(() => window.__workspacePainted));
    await context.close();
  }
  return median(times);
}

async function editToPaint(count) {
  const { context, page } = await openSeeded(count);
  const times = [];
  for (let edit = 0; edit < EDITS; edit++) {
    const row = `.roster tbody tr[data-character]:nth-child(${(edit % 40) + 1})`;
    await page.dblclick(`${row} [data-edit-field="level"]`);
    await page.fill('input[aria-label="Edit level"]', String(100 + edit));
    times.push(
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            const input = document.querySelector('input[aria-label="Edit level"]');
            const start = performance.now();
            input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
            requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
          }),
      ),
    );
  }
  const level = await page.textContent('.roster tbody tr[data-character]:nth-child(1) [data-edit-field="level"]');
  await context.close();
  if (!level) throw new Error("the edited level did not show");
  return median(times);
}

try {
  const paintEmpty = await emptyWorkspacePaint();
  const paint42 = await firstPaints(42);
  const paint500 = await firstPaints(500);
  const edit42 = await editToPaint(42);
  const edit500 = await editToPaint(500);
  const fmt = (ms) => `${ms.toFixed(1)} ms`;
  console.log(`first paint, empty workspace:              ${fmt(paintEmpty)}`);
  console.log(`first paint, Full Roster, 42 characters:   ${fmt(paint42)}  (${(paint42 / paintEmpty).toFixed(2)} × empty)`);
  console.log(`first paint, Full Roster, 500 characters:  ${fmt(paint500)}  (${(paint500 / paint42).toFixed(2)} × 42; target < ${TARGET_RATIO})`);
  console.log(`inline level edit to next paint, 42:       ${fmt(edit42)}`);
  console.log(`inline level edit to next paint, 500:      ${fmt(edit500)}  (${(edit500 / edit42).toFixed(2)} × 42; target ≤ ${FRAME_MS} ms)`);
  console.log(`medians of ${RUNS} page loads and ${EDITS} edits`);
} finally {
  await browser.close();
  await server.close();
}
