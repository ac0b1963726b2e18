// Every way out of the program ends its page processes with it: once the program's process has
// exited, none of them is still running, so none runs a teardown of its own (or WebKit's
// watchdog) after the program is gone. Each way out is one start of the program.
import assert from "node:assert/strict";
import {
  endProgram,
  FIRST_PAINT_TIMEOUT,
  makeHome,
  rememberDataFolder,
  requestClose,
  visibleWindows,
  waitFor,
  waitForRow,
  withProgram,
} from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

/**
 * Sends `command`, which ends the page: its answer may never reach the driver, but an answer that
 * does is a success.
 */
async function endingCommand(program, command) {
  const answer = await program.invoke(command).catch(() => ({ value: null }));
  assert.deepEqual(answer, { value: null }, `${command} answered ${JSON.stringify(answer)}`);
}

// [the way out, how the test takes it, what follows once the program has exited]
const WAYS_OUT = [
  // The page hears the close request, runs its close sequence and destroys the window.
  ["the window's close button", (program, desktop) => requestClose(desktop)],
  ["window:close", (program) => endingCommand(program, "window:close")],
  ["window:destroy", (program) => endingCommand(program, "window:destroy")],
  [
    "process:restart",
    (program) => endingCommand(program, "process:restart"),
    async (program, desktop) => {
      // The new instance shares the test's home; it is ended here, with its page processes.
      const relaunched = await program.relaunched();
      await waitFor(
        "the restarted program's window",
        async () => (await visibleWindows(desktop, "^Corvanel$")).length > 0,
        FIRST_PAINT_TIMEOUT,
      );
      await endProgram(relaunched);
    },
  ],
];

export const tests = WAYS_OUT.map(([way, leave, afterExit = async () => {}]) => ({
  name: `${way}: no page process of the program is still running once the program has exited`,
  async run({ desktop }) {
    const home = await makeHome();
    try {
      await rememberDataFolder(home, dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] })));
      await withProgram(desktop, home, undefined, async (program) => {
        // Once the roster shows, the page listens for close requests.
        await waitForRow(program.driver, "Ayla");
        const pages = await program.notePageProcesses();
        assert.ok(pages.length > 0, `the program (pid ${program.pid}) has a page process`);
        await leave(program, desktop);
        const running = await program.pageProcessesRunningAtExit();
        const stderr = (await program.stderr()).slice(-2000);
        assert.deepEqual(
          running,
          [],
          `${way} left page process ${running.map(({ pid, state }) => `${pid} (state ${state})`).join(", ")} ` +
            `running when the program (pid ${program.pid}) had exited; its page processes were ${pages.join(", ")}` +
            (stderr ? `; error output: ${stderr}` : ""),
        );
        assert.equal(
          await program.status(),
          0,
          `the exit status after ${way}${stderr ? `; error output: ${stderr}` : ""}`,
        );
        await afterExit(program, desktop);
      });
    } finally {
      await home.remove();
    }
  },
}));
