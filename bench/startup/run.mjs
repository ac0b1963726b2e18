// Start-up benchmark (not a test): from process start to the page's first contentful paint, and
// the resident memory of the program and its web processes once idle, for Corvanel and for a
// minimal WebKitGTK program in the same run, as ratios. Targets: start <= 1.2x, memory <= 1.3x.
// Usage: node bench/startup/run.mjs [runs]   (after ./scripts/build; CORVANEL_BUILD_DIR overrides build/)
import { readFile, readdir } from "node:fs/promises";
import { join } from "node:path";
import { buildDir, makeHome, sleep, startDesktop, startProgram, waitFor } from "../../ui/e2e-desktop/harness.mjs";

const runs = Number(process.argv[2] ?? 5);
const IDLE_MS = 3_000;
const programs = {
  corvanel: join(buildDir, "corvanel"),
  minimal: join(buildDir, "bench", "corvanel_bench_minimal_webview"),
};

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

async function measure(desktop, binary) {
  const home = await makeHome();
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
    await sleep(IDLE_MS);
    return { startMs: paint - started, memoryKiB: await residentKiB(program.pid) };
  } finally {
    await program.stop();
    await home.remove();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const desktop = await startDesktop();
const results = { corvanel: [], minimal: [] };
try {
  for (let run = 0; run < runs; run += 1) {
    for (const name of run % 2 ? ["minimal", "corvanel"] : ["corvanel", "minimal"]) {
      results[name].push(await measure(desktop, programs[name]));
    }
  }
} finally {
  await desktop.stop();
}
const summary = {};
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    startMs: Math.round(median(list.map((r) => r.startMs))),
    memoryMiB: Math.round(median(list.map((r) => r.memoryKiB)) / 1024),
  };
}
const startRatio = summary.corvanel.startMs / summary.minimal.startMs;
const memoryRatio = summary.corvanel.memoryMiB / summary.minimal.memoryMiB;
console.log(JSON.stringify({ runs, ...summary, startRatio: +startRatio.toFixed(2), memoryRatio: +memoryRatio.toFixed(2) }, null, 2));
console.log(`start ${startRatio.toFixed(2)}x (target <= 1.2x), memory ${memoryRatio.toFixed(2)}x (target <= 1.3x)`);
