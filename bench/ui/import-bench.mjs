// Benchmarks of the roster import: parseImportRows on 10,000 against 1,000 pasted rows (target ratio
// at most 12), and, in the browser preview, the time from pasting 5,000 rows to the painted preview
// against pasting 500 (target ratio at most 3). The paste is timed from the input event on: the
// browser's own insertion and layout of the text in the field (linear in the text, the same for any
// page) is done and laid out before the clock starts, so the figure is the dialog's own work.
// Run: node bench/ui/import-bench.mjs   (after scripts/build, or it builds ui/dist itself)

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
const { parseImportRows } = await load("src/model/importRows.ts");
const { detectImportColumns } = await load("src/model/importColumns.ts");

const PARSE_ROUNDS = 31;
const PASTE_RUNS = 7;
const PARSE_TARGET = 12;
const PASTE_TARGET = 3;

function roster(count) {
  return Array.from({ length: count }, (_, i) =>
    planner.newCharacter(`Stored${i}`, rules.CLASS_TABLE[i % 54].name, 100 + (i % 200)),
  );
}

/** A spreadsheet paste with a header: some rows name stored characters, class texts loosely spelt. */
function pasteText(rows) {
  const lines = ["Name\tClass\tImage\tLevel"];
  for (let i = 0; i < rows; i++) {
    const name = i % 10 === 0 ? `stored${i}` : `Pasted${i}`;
    lines.push(`${name}\t${rules.CLASS_TABLE[i % 54].name.toLowerCase()}\t\t${60 + (i % 240)}`);
  }
  return lines.join("\r\n");
}

function parseOnce(rows, text, stored) {
  const { mapping, header } = detectImportColumns(text);
  const start = performance.now();
  const parsed = parseImportRows(text, mapping, header, stored, {});
  const took = performance.now() - start;
  if (parsed.length !== rows) throw new Error(`parsed ${parsed.length} of ${rows} rows`);
  return took;
}

// Both sizes take turns, so that a busy machine slows them alike.
const stored = roster(1000);
const texts = { 1000: pasteText(1000), 10000: pasteText(10000) };
const parseTimes = { 1000: [], 10000: [] };
for (let round = 0; round < PARSE_ROUNDS + 5; round++) {
  for (const rows of [1000, 10000]) {
    const took = parseOnce(rows, texts[rows], stored);
    if (round >= 5) parseTimes[rows].push(took);
  }
}
const parse1k = median(parseTimes[1000]);
const parse10k = median(parseTimes[10000]);

ensureBuiltUi();
const server = await serveFolder(distRoot);
const browser = await launchBrowser();

async function pasteToPaint(rows) {
  const data = planner.defaultPlannerData();
  data.characters = roster(200);
  const context = await browser.newContext({ viewport: { width: 1540, height: 950 } });
  const page = await context.newPage();
  await openWithStorage(page, server.url, { [PREVIEW_DATA_KEY]: planner.serializePlannerData(data) });
  const times = [];
  for (let run = 0; run < PASTE_RUNS; run++) {
    await page.getByRole("button", { name: "Paste Import" }).click();
    const box = page.getByLabel("Paste Excel cells");
    await box.waitFor();
    times.push(
      await box.evaluate(
        (area, [text, count]) =>
          new Promise((resolve) => {
            const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set;
            setValue.call(area, text);
            area.getBoundingClientRect();
            const start = performance.now();
            area.dispatchEvent(new Event("input", { bubbles: true }));
            const wait = () => {
              const shown = document.querySelector(".import-preview tbody tr[data-import-row]");
              if (!shown || !document.body.textContent.includes(`${count} rows · `)) return requestAnimationFrame(wait);
              requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
            };
            wait();
          }),
        [pasteText(rows), rows],
      ),
    );
    await page.getByRole("button", { name: "Cancel" }).click();
  }
  await context.close();
  return median(times);
}

try {
  const paste500 = await pasteToPaint(500);
  const paste5k = await pasteToPaint(5000);
  const fmt = (ms) => `${ms.toFixed(2)} ms`;
  console.log(`parseImportRows, 1,000 rows:    ${fmt(parse1k)}`);
  console.log(
    `parseImportRows, 10,000 rows:   ${fmt(parse10k)}  (${(parse10k / parse1k).toFixed(2)} × 1,000; target ≤ ${PARSE_TARGET})`,
  );
  console.log(`paste to painted preview, 500:  ${fmt(paste500)}`);
  console.log(
    `paste to painted preview, 5,000: ${fmt(paste5k)}  (${(paste5k / paste500).toFixed(2)} × 500; target ≤ ${PASTE_TARGET})`,
  );
  console.log(`medians of ${PARSE_ROUNDS} parses and ${PASTE_RUNS} pastes`);
} finally {
  await browser.close();
  await server.close();
}
