// Runs every ui/e2e-desktop/*.e2e.mjs against the built program on a private Xvfb with openbox.
// Each test file exports `tests`: [{ name, run({ desktop }) }]. One program runs at a time.
import { readdir } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { startDesktop } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// run.mjs [NAME-PART [FILE]]: only the tests whose name holds NAME-PART, only from FILE when given.
const only = process.argv[2];
const onlyFile = process.argv[3];
const testFiles = (await readdir(here))
  .filter((file) => (onlyFile ? file === onlyFile : file.endsWith(".e2e.mjs")))
  .sort();
const desktop = await startDesktop();
let failed = 0;
let passed = 0;
try {
  for (const file of testFiles) {
    const { tests } = await import(pathToFileURL(join(here, file)).href);
    for (const test of tests) {
      if (only && !test.name.includes(only)) continue;
      const started = Date.now();
      try {
        await test.run({ desktop });
        passed += 1;
        console.log(`  ok   ${file}: ${test.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed += 1;
        console.log(`  FAIL ${file}: ${test.name}\n       ${error?.stack ?? error}`);
      }
    }
  }
} finally {
  await desktop.stop();
}
console.log(`desktop e2e: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
