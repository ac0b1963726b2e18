// Benchmark of the roster in both engines the program meets: the browser preview in headless chromium
// and the desktop window (WebKitGTK under Xvfb, driven through the desktop e2e's WebDriver harness).
// Reports the first paint of the empty workspace (chromium), and at 42 and 500 characters: first paint
// of the Full Roster (chromium), the idle frame
// (a requestAnimationFrame chain), one cell's text changed by script to the next paint, an inline
// level edit's Enter to the next paint, and (chromium) "Back to full view" from the compact view to
// the next paint.
// Run: node bench/ui/roster-bench.mjs [--browser-only|--desktop-only]   (after scripts/build)
// Targets, at 500 characters, as ratios measured in the same run: the edit paints within 2 idle
// frames in each engine, and the edit at 500 costs at most 1.3 times the edit at 42; the 500/42
// first-paint ratio stays under 6; the return from the compact view paints within 4 idle frames, and
// the first paint at 42 characters costs at most 1.5 times the empty workspace's.
// The desktop window runs with the environment it is given, so WEBKIT_DISABLE_COMPOSITING_MODE=1 and the
// like can be compared from the command line.

import { join } from "node:path";
import { pathToFileURL } from "node:url";
import {
  distRoot,
  ensureBuiltUi,
  launchBrowser,
  median,
  openWithStorage,
  PREVIEW_DATA_KEY,
  rosterText,
  serveFolder,
  uiRoot,
} from "./browserBench.mjs";

const RUNS = 9;
const EDITS = 15;
const RETURNS = 9;
const SIZES = [42, 500];
const TARGET_FIRST_PAINT_RATIO = 6;
const TARGET_EDIT_FRAMES = 2;
const TARGET_EDIT_GROWTH = 1.3;
const TARGET_RETURN_FRAMES = 4;
const TARGET_EMPTY_RATIO = 1.5;
const VIEWPORT = { width: 1540, height: 950 };
/** The pause between typing the level and pressing Enter. */
const SETTLE_MS = 100;

/** The stored data of each roster size the benchmark opens. */
const seeded = Object.fromEntries(
  await Promise.all([0, ...SIZES].map(async (count) => [count, await rosterText(count)])),
);

const only = process.argv[2];
const runBrowser = only !== "--desktop-only";
const runDesktop = only !== "--browser-only";

// ---- Probes that run inside the page, the same text in both engines. Each resolves with milliseconds.

/**
 * Resolves once the next frame after now has been painted: a task queued from a frame callback runs
 * after that frame's rendering.
 */
const NEXT_PAINT = "() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)))";

/** The median interval of a chain of animation frames while nothing changes. */
const IDLE_FRAME = `async () => {
  const stamps = [];
  await new Promise((resolve) => {
    const step = (time) => {
      stamps.push(time);
      if (stamps.length > 31) resolve();
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  const gaps = stamps.slice(1).map((time, i) => time - stamps[i]).sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}`;

/** One cell's text changed by script, to the next paint. */
const CELL_TEXT = `async (row) => {
  const cell = document.querySelectorAll(".roster tbody tr[data-character]")[row].querySelector('[data-edit-field="level"]');
  const painted = (${NEXT_PAINT})();
  const start = performance.now();
  cell.textContent = String(Number(cell.textContent) + 1);
  await painted;
  return performance.now() - start;
}`;

/**
 * Opens the row's level editor, types the level, and times Enter to the next paint; `commit` is the part
 * until React has applied the change (its update runs in a microtask queued while the key is handled).
 */
const LEVEL_EDIT = `async (row, level) => {
  const nextPaint = ${NEXT_PAINT};
  const cell = document.querySelectorAll(".roster tbody tr[data-character]")[row].querySelector('[data-edit-field="level"]');
  cell.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));
  let input = null;
  for (let frame = 0; frame < 60 && !input; frame++) {
    await nextPaint();
    input = document.querySelector('input[aria-label="Edit level"]');
  }
  if (!input) throw new Error("the level editor did not open");
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
  setValue.call(input, String(level));
  input.dispatchEvent(new Event("input", { bubbles: true }));
  await nextPaint();
  // Enter comes once the typed value's frame has left the engine, as after a user's pause: pressed at
  // once, the edit would wait for that frame's compositing (30-40 ms in WebKitGTK without a GPU), which
  // the cell text probe, started from an idle page, does not.
  await new Promise((resolve) => setTimeout(resolve, ${SETTLE_MS}));
  // Asked for before the key: frame callbacks run in the order asked, so the probe's timer is queued
  // ahead of the save's, which waits for the same paint and would otherwise be counted in it.
  const painted = nextPaint();
  const start = performance.now();
  input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
  await Promise.resolve();
  const committed = performance.now();
  await painted;
  const edit = performance.now() - start;
  if (document.querySelector('input[aria-label="Edit level"]')) throw new Error("the level editor stayed open");
  return { edit, commit: committed - start };
}`;

/**
 * Switches to the compact view, and times "Back to full view" to the next paint with the roster's
 * rows drawn again.
 */
const BACK_TO_FULL_VIEW = `async () => {
  const nextPaint = ${NEXT_PAINT};
  const button = (label) => document.querySelector(\`button[aria-label="\${label}"]\`);
  button("Compact focus view").click();
  for (let frame = 0; frame < 60 && document.querySelector(".roster"); frame++) await nextPaint();
  if (document.querySelector(".roster")) throw new Error("the compact view did not open");
  await nextPaint();
  await new Promise((resolve) => setTimeout(resolve, ${SETTLE_MS}));
  const painted = nextPaint();
  const start = performance.now();
  button("Back to full view").click();
  await painted;
  const elapsed = performance.now() - start;
  if (!document.querySelector(".roster tbody tr[data-character]")) throw new Error("the roster did not come back");
  await new Promise((resolve) => setTimeout(resolve, ${SETTLE_MS}));
  return elapsed;
}`;

/** Idle frame, cell text and level edit medians over one open page; `evaluate(probe, ...args)`. */
async function measureOpenRoster(evaluate) {
  const idle = [];
  const cell = [];
  const edit = [];
  const commit = [];
  for (let i = 0; i < EDITS; i++) {
    idle.push(await evaluate(IDLE_FRAME));
    cell.push(await evaluate(CELL_TEXT, i % 40));
    const timed = await evaluate(LEVEL_EDIT, i % 40, 100 + i);
    edit.push(timed.edit);
    commit.push(timed.commit);
  }
  return { idle: median(idle), cell: median(cell), edit: median(edit), commit: median(commit) };
}

// ---- The browser preview in headless chromium.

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

// The first paint of the workspace with no characters: the floor the roster's first paints stand on.
const EMPTY_WORKSPACE_PROBE = `(() => {
  window.__workspacePainted = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (!document.querySelector("main.workspace")) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
    });
    observer.observe(document, { childList: true, subtree: true });
  });
})();`;

async function measureBrowser() {
  ensureBuiltUi();
  const server = await serveFolder(distRoot);
  const browser = await launchBrowser();
  const openSeeded = async (count) => {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await context.addInitScript(firstPaintProbe(count));
    const page = await context.newPage();
    await openWithStorage(page, server.url, { [PREVIEW_DATA_KEY]: seeded[count] });
    const painted = await page.evaluate(() => window.__rosterPainted);
    return { context, page, painted };
  };
  const emptyWorkspacePaint = async () => {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await context.addInitScript(EMPTY_WORKSPACE_PROBE);
    const page = await context.newPage();
    await openWithStorage(page, server.url, { [PREVIEW_DATA_KEY]: seeded[0] });
    const painted = await page.evaluate(() => window.__workspacePainted);
    await context.close();
    return painted;
  };
  try {
    const empty = [];
    for (let run = 0; run < RUNS; run++) empty.push(await emptyWorkspacePaint());
    const results = { emptyPaint: median(empty) };
    for (const count of SIZES) {
      const paints = [];
      for (let run = 0; run < RUNS; run++) {
        const { context, painted } = await openSeeded(count);
        paints.push(painted);
        await context.close();
      }
      const { context, page } = await openSeeded(count);
      const evaluate = (probe, ...args) => page.evaluate(`(${probe})(...${JSON.stringify(args)})`);
      const returns = [];
      for (let i = 0; i < RETURNS; i++) returns.push(await evaluate(BACK_TO_FULL_VIEW));
      results[count] = {
        firstPaint: median(paints),
        backToFull: median(returns),
        ...(await measureOpenRoster(evaluate)),
      };
      await context.close();
    }
    return results;
  } finally {
    await browser.close();
    await server.close();
  }
}

// ---- The desktop window: the real program on a private Xvfb, its data folder seeded.

async function measureDesktop() {
  const harness = await import(pathToFileURL(join(uiRoot, "e2e-desktop/harness.mjs")).href);
  const desktop = await harness.startDesktop();
  try {
    const results = {};
    for (const count of SIZES) {
      const home = await harness.makeHome();
      try {
        await harness.rememberDataFolder(home, seeded[count]);
        results[count] = await harness.withProgram(desktop, home, undefined, async ({ driver }) => {
          await harness.waitFor("the roster rows", () =>
            driver.executeScript('return document.querySelectorAll(".roster tbody tr[data-character]").length >= 40'),
          );
          const evaluate = (probe, ...args) =>
            driver.executeAsyncScript(
              `const done = arguments[arguments.length - 1];
               (${probe})(...${JSON.stringify(args)}).then(done, (error) => done({ error: String(error) }));`,
            );
          const checked = async (probe, ...args) => {
            const value = await evaluate(probe, ...args);
            if (value === null || value.error !== undefined)
              throw new Error(`desktop probe failed: ${JSON.stringify(value)}`);
            return value;
          };
          return measureOpenRoster(checked);
        });
      } finally {
        await home.remove();
      }
    }
    return results;
  } finally {
    await desktop.stop();
  }
}

// ---- Report.

const fmt = (ms) => `${ms.toFixed(1)} ms`;
const verdict = (ok) => (ok ? "ok" : "MISSED");

function report(engine, results) {
  const small = results[SIZES[0]];
  const large = results[SIZES[1]];
  console.log(`== ${engine}`);
  for (const count of SIZES) {
    const r = results[count];
    const paint = r.firstPaint === undefined ? "" : `first paint ${fmt(r.firstPaint)}  `;
    const back =
      r.backToFull === undefined
        ? ""
        : `  back to full view → paint ${fmt(r.backToFull)} (${(r.backToFull / r.idle).toFixed(2)} frames)`;
    console.log(
      `${String(count).padStart(3)} characters: ${paint}idle frame ${fmt(r.idle)}  cell text → paint ${fmt(r.cell)}  ` +
        `level edit → paint ${fmt(r.edit)} (${(r.edit / r.idle).toFixed(2)} frames; React's commit ${fmt(r.commit)})${back}`,
    );
  }
  const frames = large.edit / large.idle;
  const growth = large.edit / small.edit;
  console.log(
    `  edit at ${SIZES[1]}: ${frames.toFixed(2)} idle frames (target ≤ ${TARGET_EDIT_FRAMES}) ${verdict(frames <= TARGET_EDIT_FRAMES)}`,
  );
  console.log(
    `  edit ${SIZES[1]}/${SIZES[0]}: ${growth.toFixed(2)} (target ≤ ${TARGET_EDIT_GROWTH}) ${verdict(growth <= TARGET_EDIT_GROWTH)}`,
  );
  if (large.backToFull !== undefined) {
    const back = large.backToFull / large.idle;
    console.log(
      `  back to full view at ${SIZES[1]}: ${back.toFixed(2)} idle frames (target ≤ ${TARGET_RETURN_FRAMES}) ${verdict(back <= TARGET_RETURN_FRAMES)}`,
    );
  }
  if (results.emptyPaint !== undefined) {
    const ratio = small.firstPaint / results.emptyPaint;
    console.log(
      `  first paint, empty workspace ${fmt(results.emptyPaint)}; ${SIZES[0]} characters ${ratio.toFixed(2)} × empty ` +
        `(target ≤ ${TARGET_EMPTY_RATIO}) ${verdict(ratio <= TARGET_EMPTY_RATIO)}`,
    );
  }
  if (small.firstPaint !== undefined) {
    const ratio = large.firstPaint / small.firstPaint;
    console.log(
      `  first paint ${SIZES[1]}/${SIZES[0]}: ${ratio.toFixed(2)} (target < ${TARGET_FIRST_PAINT_RATIO}) ${verdict(ratio < TARGET_FIRST_PAINT_RATIO)}`,
    );
  }
}

if (runBrowser) report("chromium (browser preview)", await measureBrowser());
if (runDesktop) report("WebKitGTK (desktop window)", await measureDesktop());
console.log(`medians of ${RUNS} page loads and ${EDITS} measurements each`);
