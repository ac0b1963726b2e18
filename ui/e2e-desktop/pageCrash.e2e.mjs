// The window's page comes back when the process drawing it crashes: the program loads it again.
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { makeHome, rememberDataFolder, visibleWindows, waitFor, withProgram, xdotool } from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

/** Process ids of the program's web processes (WebKit starts them as its children). */
async function webProcessesOf(parent) {
  const found = [];
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    // A killed process stays listed until it is reaped.
    if (Number(fields[1]) === parent && fields[0] !== "Z" && name.startsWith("WebKitWebProces")) found.push(Number(entry));
  }
  return found;
}

const hasRow = (driver) =>
  driver.executeScript("return !!document.querySelector('[aria-label=\"Edit level for Ayla\"]')");

/** Kills the page's web process; gives once the program has said what it does about it. */
async function killPage(program, said) {
  const [web] = await webProcessesOf(program.pid);
  assert.ok(web, "the program has a web process");
  const before = (await program.stderr()).split(said).length;
  process.kill(web, "SIGKILL");
  await waitFor(`"${said}"`, async () => (await program.stderr()).split(said).length > before).catch(async (error) => {
    throw new Error(`${error.message}; the program wrote: ${JSON.stringify(await program.stderr())}`);
  });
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
  {
    name: "a window whose page is no longer loaded closes on a close request, with its placement saved",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await rememberDataFolder(home, dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] })));
        await withProgram(desktop, home, undefined, async (program) => {
          await waitFor("the roster row", () => hasRow(program.driver));
          assert.deepEqual(await program.invoke("window:set_size", { width: 1200, height: 800 }), { value: null });
          for (let reload = 0; reload < 3; reload += 1) {
            await killPage(program, "is loaded again");
          }
          await killPage(program, "it ended too often to load it again");
          const [id] = await visibleWindows(desktop, "^Corvanel$");
          await xdotool(desktop, "windowactivate", "--sync", id);
          await xdotool(desktop, "key", "--clearmodifiers", "alt+F4"); // openbox's close: a real close request
          assert.equal(await program.status(), 0);
        });
        const state = JSON.parse(await readFile(join(home.appConfig, ".window-state.json"), "utf8"));
        assert.deepEqual([state.main.width, state.main.height, state.main.visible], [1200, 800, true]);
      } finally {
        await home.remove();
      }
    },
  },
];
