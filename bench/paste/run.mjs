// Pasted-image benchmark (not a test): a 10 MiB PNG stored through the page's `saveImageBytesCommand`
// in the desktop window, as a ratio to the bridge's round trip of the same Base64 text to a command
// name the host refuses at once. Both go through the page's `invokeHost` with the same argument
// shape, so the ratio is what the host does with the bytes (decode, write, fsync, rename).
// Target: at most 1.5.
// Usage: node bench/paste/run.mjs [runs]   (after ./scripts/build; CORVANEL_BUILD_DIR overrides build/)
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { readdir, readFile, unlink } from "node:fs/promises";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { crc32, deflateSync } from "node:zlib";
import { makeHome, rememberDataFolder, repoRoot, startDesktop, waitFor, withProgram } from "../../ui/e2e-desktop/harness.mjs";

const runs = Number(process.argv[2] ?? 15);
const WARM_UP = 3;
const TARGET = 1.5;
const IMAGE_BYTES = 10 * 1024 * 1024;
// No command of the host has this name: it answers "Command … not found." once the request is parsed.
const REFUSED_COMMAND = "bench_refused_image_bytes";

const uiRoot = join(repoRoot, "ui");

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

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const png = pngOfSize(IMAGE_BYTES);
const base64 = png.toString("base64");
const wrappers = await pageWrappers();

const desktop = await startDesktop();
const home = await makeHome();
const times = { save: [], refused: [] };
try {
  await rememberDataFolder(home);
  const images = join(home.dataFolder, "images");
  await withProgram(desktop, home, undefined, async ({ driver }) => {
    await driver.manage().setTimeouts({ script: 120_000 });
    await waitFor("the workspace", () => driver.executeScript(`return !!document.querySelector("main.workspace")`), 30_000);
    await driver.executeScript(`${wrappers}; window.__pasteBench = __pasteBench; window.__pasteBase64 = arguments[0];`, base64);
    assert.equal(await driver.executeScript("return window.__pasteBase64.length"), base64.length);

    const measure = async (kind) => {
      const answer = await driver.executeAsyncScript(TIMED_CALL, kind, REFUSED_COMMAND);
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
    for (let run = 0; run < WARM_UP; run++) for (const kind of ["save", "refused"]) await measure(kind);
    for (let run = 0; run < runs; run++) {
      for (const kind of run % 2 ? ["refused", "save"] : ["save", "refused"]) times[kind].push(await measure(kind));
    }
  });
} finally {
  await home.remove();
  await desktop.stop();
}

const save = median(times.save);
const refused = median(times.refused);
const ratio = save / refused;
const fmt = (ms) => `${ms.toFixed(1)} ms`;
console.log(`image: ${IMAGE_BYTES} bytes of PNG, ${base64.length} characters of Base64`);
console.log(`save_image_bytes to a stored file:     ${fmt(save)}`);
console.log(`round trip to a refused command name:  ${fmt(refused)}`);
console.log(`ratio ${ratio.toFixed(2)} (target ≤ ${TARGET}) ${ratio <= TARGET ? "ok" : "MISSED"}   medians of ${runs} runs after ${WARM_UP} warm-ups`);
