// Pasted-image benchmark (not a test): a 10 MiB PNG stored through the page's `saveImageBytesCommand`
// in the desktop window, and the same Base64 text sent to a command name the host refuses at once,
// each as a ratio to a bare WebKitGTK round trip of the identical request text: the minimal web view
// (bench/startup) takes it through a script message handler and answers. The programs run side by
// side and are measured in turn. Targets: stored at most 1.5x, refused at most 1.2x.
// Usage: node bench/paste/run.mjs [runs]   (after ./scripts/build; CORVANEL_BUILD_DIR overrides build/)
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { readdir, readFile, unlink } from "node:fs/promises";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { crc32, deflateSync } from "node:zlib";
import {
  buildDir,
  makeHome,
  rememberDataFolder,
  repoRoot,
  startDesktop,
  startProgram,
  waitFor,
} from "../../ui/e2e-desktop/harness.mjs";

const runs = Number(process.argv[2] ?? 15);
const WARM_UP = 3;
const SAVE_TARGET = 1.5;
const REFUSED_TARGET = 1.2;
const IMAGE_BYTES = 10 * 1024 * 1024;
// No command of the host has this name: it answers "Command … not found." once the request is parsed.
const REFUSED_COMMAND = "bench_refused_image_bytes";

const uiRoot = join(repoRoot, "ui");
const floorBinary = join(buildDir, "bench", "corvanel_bench_minimal_webview");

/** A PNG of exactly `size` bytes: random RGB pixels (they do not compress away), topped up by a tEXt chunk. */
function pngOfSize(size) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const width = 1024;
  const height = 3400;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // RGB
  const rows = randomBytes(height * (1 + width * 3));
  for (let row = 0; row < height; row++) rows[row * (1 + width * 3)] = 0; // filter: none
  const start = [Buffer.from("\x89PNG\r\n\x1a\n", "latin1"), chunk("IHDR", header), chunk("IDAT", deflateSync(rows))];
  const end = chunk("IEND", Buffer.alloc(0));
  const used = start.reduce((sum, part) => sum + part.length, 0) + end.length + 12;
  const keyword = Buffer.from("Comment\0", "latin1");
  const text = Buffer.concat([keyword, Buffer.alloc(size - used - keyword.length, "x")]);
  const png = Buffer.concat([...start, chunk("tEXt", text), end]);
  assert.equal(png.length, size);
  return png;
}

/** `invokeHost` and `saveImageBytesCommand` from ui/src/host, bundled as one script for the page. */
async function pageWrappers() {
  const vite = await import(pathToFileURL(createRequire(join(uiRoot, "package.json")).resolve("vite")).href);
  const entry = "\0paste-bench-wrappers";
  const source = `export { invokeHost } from ${JSON.stringify(join(uiRoot, "src/host/bridge.ts"))};
export { saveImageBytesCommand } from ${JSON.stringify(join(uiRoot, "src/host/images.ts"))};`;
  const built = await vite.build({
    root: uiRoot,
    configFile: false,
    logLevel: "error",
    plugins: [
      {
        name: "paste-bench-wrappers",
        resolveId: (id) => (id === "paste-bench-wrappers" ? entry : null),
        load: (id) => (id === entry ? source : null),
      },
    ],
    build: {
      write: false,
      minify: false,
      rollupOptions: {
        input: "paste-bench-wrappers",
        preserveEntrySignatures: "strict",
        output: { format: "iife", name: "__pasteBench" },
      },
    },
  });
  return (Array.isArray(built) ? built[0] : built).output[0].code;
}

// One call timed in the page, from the call to its answer.
const TIMED_CALL = `const [kind, command, done] = arguments;
  const { invokeHost, saveImageBytesCommand } = window.__pasteBench;
  const data = window.__pasteBase64;
  const start = performance.now();
  const call = kind === "save" ? saveImageBytesCommand(data) : invokeHost(command, { data });
  call.then(
    (value) => done({ ms: performance.now() - start, value }),
    (error) => done({ ms: performance.now() - start, error: error.message }));`;

// The floor's call: the request text the bridge script makes for saveImageBytesCommand, posted to
// the bare handler.
const FLOOR_CALL = `const [done] = arguments;
  const data = window.__pasteBase64;
  const start = performance.now();
  const text = JSON.stringify({ key: "${"0".repeat(64)}", command: "save_image_bytes", args: { data } });
  window.webkit.messageHandlers.roundTrip.postMessage(text).then(
    (value) => done({ ms: performance.now() - start, value }),
    (error) => done({ ms: performance.now() - start, error: error.message }));`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const png = pngOfSize(IMAGE_BYTES);
const base64 = png.toString("base64");
const wrappers = await pageWrappers();

const desktop = await startDesktop();
const home = await makeHome();
const floorHome = await makeHome();
const times = { save: [], refused: [], floor: [] };
let program;
let floor;
try {
  await rememberDataFolder(home);
  const images = join(home.dataFolder, "images");
  program = await startProgram(desktop, home);
  floor = await startProgram(desktop, floorHome, floorBinary);
  for (const { driver } of [program, floor]) await driver.manage().setTimeouts({ script: 120_000 });
  await waitFor(
    "the workspace",
    () => program.driver.executeScript(`return !!document.querySelector("main.workspace")`),
    30_000,
  );
  await program.driver.executeScript(
    `${wrappers}; window.__pasteBench = __pasteBench; window.__pasteBase64 = arguments[0];`,
    base64,
  );
  await floor.driver.executeScript("window.__pasteBase64 = arguments[0];", base64);
  for (const { driver } of [program, floor]) {
    assert.equal(await driver.executeScript("return window.__pasteBase64.length"), base64.length);
  }

  const measure = async (kind) => {
    if (kind === "floor") {
      const answer = await floor.driver.executeAsyncScript(FLOOR_CALL);
      assert.equal(answer.error, undefined, answer.error);
      assert.ok(Number(answer.value) > base64.length, "the floor answered for a cut text");
      return answer.ms;
    }
    const answer = await program.driver.executeAsyncScript(TIMED_CALL, kind, REFUSED_COMMAND);
    if (kind === "refused") {
      // The name comes back only from a parsed request; a cut text would be "Invalid command request.".
      assert.equal(answer.error, `Command ${REFUSED_COMMAND} not found.`);
    } else {
      assert.equal(answer.error, undefined, answer.error);
      const name = answer.value.slice("managed:".length);
      assert.deepEqual(await readdir(images), [name]);
      assert.ok((await readFile(join(images, name))).equals(png), "the stored file differs from the pasted image");
      await unlink(join(images, name));
    }
    return answer.ms;
  };
  const kinds = ["save", "refused", "floor"];
  for (let run = 0; run < WARM_UP; run++) for (const kind of kinds) await measure(kind);
  for (let run = 0; run < runs; run++) {
    // Each kind in each place of the order in turn, so a slow spell of the machine falls on all three.
    for (let i = 0; i < kinds.length; i++) {
      const kind = kinds[(run + i) % kinds.length];
      times[kind].push(await measure(kind));
    }
  }
} finally {
  await program?.stop();
  await floor?.stop();
  await home.remove();
  await floorHome.remove();
  await desktop.stop();
}

const save = median(times.save);
const refused = median(times.refused);
const bare = median(times.floor);
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const verdict = (ratio, target) => `${ratio.toFixed(2)} (target ≤ ${target}) ${ratio <= target ? "ok" : "MISSED"}`;
console.log(`image: ${IMAGE_BYTES} bytes of PNG, ${base64.length} characters of Base64`);
console.log(`bare WebKitGTK round trip of the request:  ${fmt(bare)}`);
console.log(`save_image_bytes to a stored file:         ${fmt(save)}   ratio ${verdict(save / bare, SAVE_TARGET)}`);
console.log(
  `round trip to a refused command name:      ${fmt(refused)}   ratio ${verdict(refused / bare, REFUSED_TARGET)}`,
);
console.log(`medians of ${runs} runs after ${WARM_UP} warm-ups`);
