// Runs every ui/e2e/*.e2e.mjs against the built UI (ui/dist) in headless chromium.
// Each test file exports `tests`: [{ name, run(context) }].
import { readdir, writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser, outputFolder, serveFolder } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const uiRoot = resolve(here, "..");
const only = process.argv[2];

/** What a failed test left on screen, for the person reading the log. */
async function keepEvidence(pages, prefix) {
  for (const [index, page] of pages.entries()) {
    if (page.isClosed()) continue;
    await page.screenshot({ path: `${prefix}-${index}.png` }).catch(() => {});
    const html = await page.content().catch(() => "");
    await writeFile(`${prefix}-${index}.html`, html);
    console.log(`       evidence: ${prefix}-${index}.png / .html (${page.url()})`);
  }
}

const testFiles = (await readdir(here)).filter((file) => file.endsWith(".e2e.mjs")).sort();
const server = await serveFolder(join(uiRoot, "dist"));
const browser = await launchBrowser();
const output = await outputFolder(uiRoot);
const metrics = {};
let failed = 0;
let passed = 0;

try {
  for (const file of testFiles) {
    const { tests } = await import(pathToFileURL(join(here, file)).href);
    for (const test of tests) {
      if (only && !test.name.includes(only)) continue;
      const contexts = [];
      const pages = [];
      const pageErrors = [];
      const newPage = async () => {
        const context = await browser.newContext({ viewport: { width: 1400, height: 860 } });
        contexts.push(context);
        const page = await context.newPage();
        pages.push(page);
        // Generous: CI machines may be busy building the host at the same time.
        page.setDefaultTimeout(30_000);
        page.on("pageerror", (error) => pageErrors.push(error.message));
        page.on("crash", () => pageErrors.push("the page crashed"));
        page.on("dialog", (dialog) => {
          pageErrors.push(`unexpected ${dialog.type()} dialog`);
          void dialog.dismiss();
        });
        return page;
      };
      const started = Date.now();
      try {
        await test.run({ newPage, url: server.url, output, metric: (name, value) => (metrics[name] = value) });
        if (pageErrors.length) throw new Error(`uncaught page errors: ${pageErrors.join("; ")}`);
        passed += 1;
        console.log(`  ok   ${file}: ${test.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed += 1;
        console.log(`  FAIL ${file}: ${test.name}\n       ${error instanceof Error ? error.message : error}`);
        if (pageErrors.length) console.log(`       page: ${pageErrors.join("; ")}`);
        await keepEvidence(pages, join(output, `failed-${failed}`));
      } finally {
        for (const context of contexts) await context.close();
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
}

for (const [name, value] of Object.entries(metrics)) console.log(`  metric ${name}: ${value}`);
await writeFile(join(output, "e2e-metrics.json"), JSON.stringify(metrics, null, 2) + "\n");
console.log(`browser e2e: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
