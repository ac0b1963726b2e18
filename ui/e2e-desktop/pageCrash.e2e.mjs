// The window's page comes back when the process drawing it crashes: the program loads it again.
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import { makeHome, rememberDataFolder, waitFor, withProgram } from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

/** Process ids of the program's web processes (WebKit starts them as its children). */
async function webProcessesOf(parent) {
  const found = [];
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (Number(fields[1]) === parent && name.startsWith("WebKitWebProces")) found.push(Number(entry));
  }
  return found;
}

export const tests = [
  {
    name: "a crashed page is loaded again in a new web process",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await rememberDataFolder(home, dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] })));
        await withProgram(desktop, home, undefined, async (program) => {
          await waitFor("the roster row", () =>
            program.driver.executeScript("return !!document.querySelector('[aria-label=\"Edit level for Ayla\"]')"),
          );
          const [crashed] = await webProcessesOf(program.pid);
          assert.ok(crashed, "the program has a web process");
          // The engine's own fault handlers take a SIGSEGV sent from outside in their stride; any
          // sudden end of the process is a crash to WebKit.
          process.kill(crashed, "SIGKILL");
          const loadedAgain = await waitFor("the page loaded again", async () =>
            (await program.stderr()).includes('the page of window "main" crashed; loading it again\n' +
              'corvanel: the page of window "main" is loaded again'),
          ).catch(async (error) => {
            throw new Error(`${error.message}; the program wrote: ${JSON.stringify(await program.stderr())}`);
          });
          assert.ok(loadedAgain);
          const now = await webProcessesOf(program.pid);
          assert.ok(now.length > 0 && !now.includes(crashed), `web processes now: ${now}`);
        });
      } finally {
        await home.remove();
      }
    },
  },
];
