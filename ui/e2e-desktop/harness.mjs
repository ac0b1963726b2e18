// Desktop end-to-end harness: a private Xvfb with openbox, and WebKitWebDriver driving the real
// executable. Each session gets its own configuration, data and cache folders, and the program
// runs under a small wrapper that records its process id and exit status (and, when asked, which
// of its page processes outlived it).
import { spawn, execFile } from "node:child_process";
import { mkdtemp, mkdir, readdir, readFile, readlink, realpath, rename, rm, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { Capabilities, WebDriver } from "selenium-webdriver";
import { Executor, HttpClient } from "selenium-webdriver/http/index.js";

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, "../..");
export const buildDir = process.env.CORVANEL_BUILD_DIR ?? join(repoRoot, "build");
const run = promisify(execFile);

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits sized for a loaded machine: a full test run beside builds reaches a load of 40 on 8 cores,
// where a page's first paint has taken more than 20 s.
/** A page's first load and paint: its web process's start, its scripts and its first data load. */
export const FIRST_PAINT_TIMEOUT = 90_000;
/** The program's end once asked: the close sequence's saves and the web view's teardown. */
export const EXIT_TIMEOUT = 60_000;
/** Any other step: an answer, a save, a helper process's start, a window manager's change. */
export const STEP_TIMEOUT = 30_000;

/** Polls `check` until it gives a truthy value; fails with `what` after `timeout` ms. */
export async function waitFor(what, check, timeout = STEP_TIMEOUT, every = 100) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ""}`);
    await sleep(every);
  }
}

/** The page's visible text. */
export const pageText = (driver) => driver.executeScript("return document.body.innerText");

/** Whether the roster shows the row of the character `name`. */
export const hasRow = (driver, name) =>
  driver.executeScript("return !!document.querySelector('[aria-label=\"Edit level for ' + arguments[0] + '\"]')", name);

/** waitFor on the page; a failure tells what the page shows instead. */
export async function waitOnPage(driver, what, check, timeout = STEP_TIMEOUT) {
  try {
    return await waitFor(what, check, timeout);
  } catch (error) {
    const shown = await pageText(driver).then(
      (text) => text.slice(0, 600),
      (failure) => `nothing it could tell (${failure.message})`,
    );
    throw new Error(`${error.message}; the page shows: ${shown}`);
  }
}

/** Waits for what a page shows once it has loaded and drawn, after a start or a reload. */
export const waitForFirstPaint = (driver, what, check) => waitOnPage(driver, what, check, FIRST_PAINT_TIMEOUT);

/** Waits for the roster row of `name` on a page that has just loaded. */
export const waitForRow = (driver, name) =>
  waitForFirstPaint(driver, `the roster row of ${name}`, () => hasRow(driver, name));

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

/** Starts Xvfb on a free display and openbox on it; gives { display, stop }. */
export async function startDesktop() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const number = await new Promise((done, fail) => {
    let text = "";
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) done(text.trim());
    });
    xvfb.once("exit", () => fail(new Error("Xvfb did not start")));
  });
  const display = `:${number}`;
  const openbox = spawn("openbox", [], { env: { ...process.env, DISPLAY: display }, stdio: "ignore" });
  await waitFor("openbox", async () => {
    const { stdout } = await run("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], {
      env: { ...process.env, DISPLAY: display },
    });
    return stdout.includes("window id");
  });
  return {
    display,
    async stop() {
      openbox.kill();
      xvfb.kill();
    },
  };
}

/** Runs xdotool on the desktop; gives its output. */
export async function xdotool(desktop, ...args) {
  const { stdout } = await run("xdotool", args, { env: { ...process.env, DISPLAY: desktop.display } });
  return stdout.trim();
}

/** Ids of the visible windows whose name matches `pattern`. */
export async function visibleWindows(desktop, pattern) {
  try {
    return (await xdotool(desktop, "search", "--onlyvisible", "--name", pattern)).split("\n").filter(Boolean);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
}

/** Asks the program's window to close as a user does: openbox's Alt+F4, a real close request. */
export async function requestClose(desktop) {
  // A window the page shows again (after its process ended, say) may not be mapped yet.
  const id = await waitFor(
    "a visible window titled Corvanel",
    async () => (await visibleWindows(desktop, "^Corvanel$"))[0],
  );
  await xdotool(desktop, "windowactivate", "--sync", id);
  await xdotool(desktop, "key", "--clearmodifiers", "alt+F4");
}

/** A fresh home for one or more runs: XDG folders and a data folder. */
export async function makeHome() {
  const root = await mkdtemp(join(tmpdir(), "corvanel-desktop-"));
  const home = {
    root,
    config: join(root, "config"),
    data: join(root, "data"),
    cache: join(root, "cache"),
    dataFolder: join(root, "planner data"),
    get appConfig() {
      return join(this.config, "com.ossmere.corvanel");
    },
    async remove() {
      // The web view's helper processes may still be writing their caches for a moment.
      await rm(root, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    },
  };
  for (const folder of [home.config, home.data, home.cache, home.dataFolder]) await mkdir(folder, { recursive: true });
  return home;
}

/**
 * Makes `home` remember its data folder, as once the user has chosen it; with `dataText` the folder
 * holds that data file. Gives the data file's path.
 */
export async function rememberDataFolder(home, dataText) {
  await mkdir(home.appConfig, { recursive: true });
  await writeFile(join(home.appConfig, "data-folder.txt"), home.dataFolder);
  const dataFile = join(home.dataFolder, "corvanel.json");
  if (dataText !== undefined) await writeFile(dataFile, dataText);
  return dataFile;
}

/** Starts WebKitWebDriver with `args` on a free port; gives it and its executor once it answers. */
async function startWebDriver(env, args = []) {
  const port = await freePort();
  const webDriver = spawn("WebKitWebDriver", [`--port=${port}`, ...args], { env, stdio: "ignore" });
  const server = `http://127.0.0.1:${port}`;
  await waitFor("WebKitWebDriver", async () => (await fetch(`${server}/status`)).ok);
  return { webDriver, executor: new Executor(new HttpClient(server)) };
}

/**
 * Starts WebKitWebDriver and a session on `binary` (build/corvanel by default) in `home`.
 * Gives { driver, invoke, reconnect, status, stderr, stop, ... }: `status()` waits for the program's
 * exit status, `stderr()` gives what the program has written to its error output so far.
 */
export async function startProgram(desktop, home, binary = join(buildDir, "corvanel")) {
  const runDir = await mkdtemp(join(home.root, "run-"));
  const env = {
    ...process.env,
    DISPLAY: desktop.display,
    XDG_CONFIG_HOME: home.config,
    XDG_DATA_HOME: home.data,
    XDG_CACHE_HOME: home.cache,
    CORVANEL_BINARY: binary,
    CORVANEL_RUN_DIR: runDir,
  };
  delete env.WAYLAND_DISPLAY;
  const first = await startWebDriver(env);
  const webDrivers = [first.webDriver];
  const started = Date.now();
  const capabilities = new Capabilities({
    "webkitgtk:browserOptions": { binary: join(here, "recording-wrapper.sh"), args: [] },
  });
  const driver = await WebDriver.createSession(first.executor, capabilities);

  const pid = Number(await waitFor("the program's pid", () => readFile(join(runDir, "pid"), "utf8")));
  const program = {
    driver,
    started,
    pid,
    invoke: (command, args = {}) => invoke(program.driver, command, args),
    /**
     * A new session on the running program, which `driver` and `invoke` use from then on: the
     * driver deletes its session when the page's process ends. Gives the new driver.
     */
    async reconnect() {
      const environment = (await readFile(`/proc/${pid}/environ`, "utf8")).split("\0");
      const server = environment.find((entry) => entry.startsWith("WEBKIT_INSPECTOR_SERVER="));
      if (!server) throw new Error("the program has no inspector server to connect to");
      const again = await startWebDriver(env, [`--target=${server.slice(server.indexOf("=") + 1)}`]);
      webDrivers.push(again.webDriver);
      program.driver = await WebDriver.createSession(again.executor, new Capabilities({}));
      return program.driver;
    },
    stderr: () => readFile(join(runDir, "stderr"), "utf8").catch(() => ""),
    async status(timeout = EXIT_TIMEOUT) {
      const text = await waitFor(
        "the program's exit",
        () => readFile(join(runDir, "status"), "utf8").catch(() => ""),
        timeout,
      ).catch(async (error) => {
        throw new Error(
          `${error.message}; the program wrote: ${JSON.stringify((await program.stderr()).slice(-2000))}`,
        );
      });
      return Number(text.trim());
    },
    /**
     * Notes the program's running page processes in the run dir, where the wrapper looks at them
     * again the moment the program's process has exited. Gives their ids.
     */
    async notePageProcesses() {
      const pages = await pageProcessStatuses(pid);
      const file = join(runDir, "page-processes");
      await writeFile(`${file}.tmp`, pages.map((page) => `${page.pid} ${page.started}\n`).join(""));
      await rename(`${file}.tmp`, file);
      return pages.map((page) => page.pid);
    },
    /** Once the program has exited: the noted page processes that still ran then, as { pid, state }. */
    async pageProcessesRunningAtExit() {
      await program.status();
      const text = await readFile(join(runDir, "page-processes-running"), "utf8");
      return text
        .split("\n")
        .filter(Boolean)
        .map((line) => ({ pid: Number(line.split(" ")[0]), state: line.split(" ")[1] }));
    },
    /** Waits for the instance a restart started from this one (it inherits the run dir); gives its id. */
    relaunched: () => waitFor("the restarted program", async () => (await instancesFrom(runDir, binary, pid))[0]?.pid),
    async stop() {
      await program.driver.quit().catch(() => {});
      for (const webDriver of webDrivers) webDriver.kill();
      await endProgram(pid);
      for (const other of await instancesFrom(runDir, binary, pid)) await endProgram(other.pid);
    },
  };
  return program;
}

/**
 * What /proc/PID/stat tells of a process: { pid, name, state, parent, started } (started in clock
 * ticks since boot, which tells a process from a later one with the same id); null once it is gone.
 */
async function processStatus(pid) {
  const stat = await readFile(`/proc/${pid}/stat`, "utf8").catch(() => "");
  if (!stat) return null;
  // The name may hold spaces and parentheses itself.
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
  return { pid, name, state: fields[0], parent: Number(fields[1]), started: fields[19] };
}

// A zombie (or a dead process) has ended; it stays listed until its parent reaps it.
const runs = (status) => status !== null && status.state !== "Z" && status.state !== "X";

/** Statuses of the running processes that satisfy `accept(status)`. */
async function runningProcesses(accept) {
  const found = [];
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const status = await processStatus(Number(entry));
    if (runs(status) && (await accept(status))) found.push(status);
  }
  return found;
}

// WebKit starts a page's web processes as the program's children; the system keeps 15 characters
// of their name.
const pageProcessStatuses = (program) =>
  runningProcesses((status) => status.parent === program && status.name === "WebKitWebProces");

/** Ids of the running page processes of the program `program`. */
export const pageProcessesOf = async (program) => (await pageProcessStatuses(program)).map((page) => page.pid);

/**
 * The running instances of `binary` other than `except` that have `runDir` in their environment.
 * By the executable, not the name: the program names its main thread, and with it the process.
 */
async function instancesFrom(runDir, binary, except) {
  const executable = await realpath(binary);
  return runningProcesses(async (status) => {
    if (status.pid === except) return false;
    // A rebuild or an update replaces the file under a running program.
    const exe = (await readlink(`/proc/${status.pid}/exe`).catch(() => "")).replace(/ \(deleted\)$/, "");
    if (exe !== executable) return false;
    const environment = await readFile(`/proc/${status.pid}/environ`, "utf8").catch(() => "");
    return environment.split("\0").includes(`CORVANEL_RUN_DIR=${runDir}`);
  });
}

const running = async (pid) => runs(await processStatus(pid));

/** Ends a process the test started (or one a restart started from it), by its id, and waits until it has ended. */
async function endProcess(pid) {
  // It may end by itself between a look and a signal.
  const signal = (name) => {
    try {
      process.kill(pid, name);
    } catch {}
  };
  if (!(await running(pid))) return;
  signal("SIGTERM");
  const deadline = Date.now() + 5_000;
  while ((await running(pid)) && Date.now() < deadline) await sleep(50);
  if (await running(pid)) signal("SIGKILL");
  while (await running(pid)) await sleep(50);
}

/**
 * Ends the program `pid` and then its page processes, which a program ended from outside leaves
 * to end by themselves.
 */
export async function endProgram(pid) {
  const pages = await pageProcessesOf(pid);
  await endProcess(pid);
  for (const page of pages) await endProcess(page);
}

/** Runs `body(program)` on a started program and stops it afterwards, whatever happens. */
export async function withProgram(desktop, home, binary, body) {
  const program = await startProgram(desktop, home, binary);
  try {
    return await body(program);
  } finally {
    await program.stop();
  }
}

/** Sends one command through the page's bridge; gives { value } or { error } (the host's text). */
export async function invoke(driver, command, args) {
  return driver.executeAsyncScript(
    `const [command, args, done] = arguments;
     window.corvanelHost.invoke(command, args).then(
       (value) => done({ value }),
       (error) => done({ error: error instanceof Error ? error.message : String(error) }));`,
    command,
    args,
  );
}

/** Two animation frames, so what is on screen has been drawn. */
export async function settleFrames(driver) {
  await driver.executeAsyncScript(
    "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));",
  );
}

export async function outputFolder() {
  const folder = join(repoRoot, "test-output", "desktop");
  await mkdir(folder, { recursive: true });
  return folder;
}

export async function saveScreenshot(driver, name) {
  await settleFrames(driver);
  const file = join(await outputFolder(), `${name}.png`);
  await writeFile(file, await driver.takeScreenshot(), "base64");
  return file;
}
