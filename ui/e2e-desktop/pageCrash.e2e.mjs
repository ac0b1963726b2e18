// The window's page comes back when the process drawing it crashes: the program loads it again.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import {
  FIRST_PAINT_TIMEOUT,
  makeHome,
  pageProcessesOf,
  rememberDataFolder,
  requestClose,
  waitFor,
  waitForRow,
  withProgram,
} from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

/** Kills the page's web process and waits until the program has `said` it once more; gives the process id. */
async function killPage(program, said) {
  const [web] = await pageProcessesOf(program.pid);
  assert.ok(web, "the program has a web process");
  const before = (await program.stderr()).split(said).length;
  // The engine's own fault handlers take a SIGSEGV sent from outside in their stride; any
  // sudden end of the process is a crash to WebKit.
  process.kill(web, "SIGKILL");
  // Said once the page has loaded again, as slow as its first load.
  await waitFor(
    `"${said}"`,
    async () => (await program.stderr()).split(said).length > before,
    FIRST_PAINT_TIMEOUT,
  ).catch(async (error) => {
    throw new Error(`${error.message}; the program wrote: ${JSON.stringify(await program.stderr())}`);
  });
  return web;
}

/** Runs `during(program)` once the roster shows Ayla, then `after(home)` once the program has stopped. */
async function withAyla(desktop, during, after = async () => {}) {
  const home = await makeHome();
  try {
    await rememberDataFolder(home, dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] })));
    await withProgram(desktop, home, undefined, async (program) => {
      await waitForRow(program.driver, "Ayla");
      await during(program);
    });
    await after(home);
  } finally {
    await home.remove();
  }
}

export const tests = [
  {
    name: "a crashed page is loaded again in a new web process",
    run: ({ desktop }) =>
      withAyla(desktop, async (program) => {
        const crashed = await killPage(
          program,
          'the page of window "main" crashed; loading it again\ncorvanel: the page of window "main" is loaded again',
        );
        const now = await pageProcessesOf(program.pid);
        assert.ok(now.length > 0 && !now.includes(crashed), `web processes now: ${now}`);
      }),
  },
  {
    name: "a window whose page is no longer loaded closes on a close request, with its placement saved",
    run: ({ desktop }) =>
      withAyla(
        desktop,
        async (program) => {
          assert.deepEqual(await program.invoke("window:set_size", { width: 1200, height: 800 }), { value: null });
          for (let reload = 0; reload < 3; reload += 1) await killPage(program, "is loaded again");
          // As a page in use does, the last page listens for close requests before its process
          // ends (asked here as well, so the host surely holds the listener then): the listener
          // must end with the process, or the close request goes to a page that is gone.
          await waitForRow(await program.reconnect(), "Ayla");
          assert.deepEqual(await program.invoke("event:listen", { event: "window:close_requested" }), { value: null });
          await killPage(program, "it ended too often to load it again");
          await requestClose(desktop);
          assert.equal(await program.status(), 0);
        },
        async (home) => {
          const state = JSON.parse(await readFile(join(home.appConfig, ".window-state.json"), "utf8"));
          assert.deepEqual([state.main.width, state.main.height, state.main.visible], [1200, 800, true]);
        },
      ),
  },
];
