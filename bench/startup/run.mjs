// Start-up benchmark (not a test): from process start to the page's first contentful paint, and
// the resident memory of the program and its web processes once idle, for Corvanel and for a
// minimal WebKitGTK program painting the same way, in the same run, as ratios. Corvanel starts on
// the first-run welcome screen and on the everyday workspace: a remembered data folder with an empty
// roster and with 500 characters. Targets: the welcome screen start <= 1.2x, memory <= 1.3x; the
// workspace start <= 1.2x, memory <= 1.1x.
// Usage: node bench/startup/run.mjs [runs]   (after ./scripts/build; CORVANEL_BUILD_DIR overrides build/)
import { readFile, readdir } from "node:fs/promises";
import { join } from "node:path";
import { median, rosterText } from "../ui/browserBench.mjs";
import {
  buildDir,
  makeHome,
  rememberDataFolder,
  sleep,
  startDesktop,
  startProgram,
  waitFor,
} from "../../ui/e2e-desktop/harness.mjs";

const runs = Number(process.argv[2] ?? 5);
const IDLE_MS = 3_000;
const corvanel = join(buildDir, "corvanel");
const floor = { name: "minimal web view", binary: join(buildDir, "bench", "corvanel_bench_minimal_webview") };
const cases = [
  {
    name: "welcome screen",
    binary: corvanel,
    ready: '!!document.querySelector("main.onboarding")',
    start: 1.2,
    memory: 1.3,
  },
  {
    name: "empty roster",
    binary: corvanel,
    data: await rosterText(0),
    ready: `!!document.querySelector("main.workspace")`,
    start: 1.2,
    memory: 1.1,
  },
  {
    name: "500 characters",
    binary: corvanel,
    data: await rosterText(500),
    ready: `document.querySelectorAll(".roster tbody tr[data-character]").length > 0`,
    start: 1.2,
    memory: 1.1,
  },
];

const clockTicks = 100; // USER_HZ on Linux
const bootTime = Number((await readFile("/proc/stat", "utf8")).match(/^btime (\d+)$/m)[1]) * 1000;

async function processStart(pid) {
  const stat = await readFile(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return bootTime + (Number(fields[19]) / clockTicks) * 1000;
}

async function children() {
  const byParent = new Map();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      byParent.set(parent, [...(byParent.get(parent) ?? []), Number(entry)]);
    } catch {
      // gone meanwhile
    }
  }
  return byParent;
}

async function residentKiB(pid) {
  const byParent = await children();
  let total = 0;
  const pending = [pid];
  while (pending.length) {
    const next = pending.pop();
    const status = await readFile(`/proc/${next}/status`, "utf8").catch(() => "");
    total += Number(status.match(/^VmRSS:\s+(\d+)/m)?.[1] ?? 0);
    pending.push(...(byParent.get(next) ?? []));
  }
  return total;
}

/** One start of `binary`; with `data`, the home remembers a data folder holding it. */
async function measure(desktop, { binary, data, ready }) {
  const home = await makeHome();
  if (data !== undefined) await rememberDataFolder(home, data);
  const program = await startProgram(desktop, home, binary);
  try {
    const started = await processStart(program.pid);
    const paint = await waitFor(
      "the first contentful paint",
      () =>
        program.driver.executeScript(`const paint = performance.getEntriesByName("first-contentful-paint")[0];
          return paint ? performance.timeOrigin + paint.startTime : null;`),
      30_000,
      50,
    );
    if (ready) await waitFor("the page's content", () => program.driver.executeScript(`return ${ready};`), 30_000, 50);
    await sleep(IDLE_MS);
    return { startMs: paint - started, memoryKiB: await residentKiB(program.pid) };
  } finally {
    await program.stop();
    await home.remove();
  }
}

const desktop = await startDesktop();
const everyone = [floor, ...cases];
const results = new Map(everyone.map((entry) => [entry, []]));
try {
  for (let run = 0; run < runs; run += 1) {
    // Alternated, so that a slow stretch of a shared machine falls on all of them alike.
    for (const entry of run % 2 ? [...everyone].reverse() : everyone)
      results.get(entry).push(await measure(desktop, entry));
  }
} finally {
  await desktop.stop();
}
const summary = new Map(
  everyone.map((entry) => {
    const list = results.get(entry);
    return [
      entry,
      {
        startMs: Math.round(median(list.map((r) => r.startMs))),
        memoryMiB: Math.round(median(list.map((r) => r.memoryKiB)) / 1024),
      },
    ];
  }),
);
const base = summary.get(floor);
console.log(`${runs} runs; ${floor.name}: start ${base.startMs} ms, memory ${base.memoryMiB} MiB`);
for (const entry of cases) {
  const { startMs, memoryMiB } = summary.get(entry);
  const start = startMs / base.startMs;
  const memory = memoryMiB / base.memoryMiB;
  const verdict = start <= entry.start && memory <= entry.memory ? "ok" : "MISSED";
  console.log(
    `corvanel, ${entry.name}: start ${startMs} ms, memory ${memoryMiB} MiB; ${start.toFixed(2)}x (target <= ${entry.start}x), ` +
      `memory ${memory.toFixed(2)}x (target <= ${entry.memory}x) ${verdict}`,
  );
}
