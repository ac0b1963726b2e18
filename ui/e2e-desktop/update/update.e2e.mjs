// The update end to end: the test build of the program (it trusts the test key and asks
// https://updates.corvanel.test/latest.json) against a local update site. Run by
// update-namespace.sh inside a private network and mount namespace, which serves the site from
// $CORVANEL_UPDATE_SITE/routes.json and trusts only the test CA.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFile, chmod, mkdir, readdir, readFile, readlink, rename, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { promisify } from "node:util";
import { gzipSync } from "node:zlib";
import {
  buildDir,
  endProgram,
  FIRST_PAINT_TIMEOUT,
  makeHome,
  rememberDataFolder,
  repoRoot,
  sleep,
  startDesktop,
  visibleWindows,
  waitFor,
  waitForFirstPaint,
  withProgram,
} from "../harness.mjs";

const run = promisify(execFile);
const site = process.env.CORVANEL_UPDATE_SITE;
const testBuild = join(buildDir, "corvanel_update_test");
const minisignTool = join(buildDir, "tests/platform/updater/minisign_tool");
const testKey = join(repoRoot, "tests/platform/updater/keys/test.key");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

/** Publishes `program` as release 1.3.0, signed over `signedBytes` (the package itself unless given). */
async function publish(program, signedBytes) {
  const packageBytes = gzipSync(program);
  const packageFile = join(site, "corvanel-1.3.0.gz");
  await writeFile(packageFile, packageBytes);
  const signedFile = join(site, "signed.bin");
  await writeFile(signedFile, signedBytes ?? packageBytes);
  await run(minisignTool, ["sign", testKey, signedFile, join(site, "package.minisig")]);
  const signature = (await readFile(join(site, "package.minisig"))).toString("base64");
  const routes = {
    "/latest.json": {
      json: {
        version: "1.3.0",
        notes: "Test release.",
        pub_date: "2025-03-04T05:06:07Z",
        platforms: { "linux-x86_64": { url: "https://updates.corvanel.test/corvanel-1.3.0.gz", signature } },
      },
    },
    "/corvanel-1.3.0.gz": { body_file: packageFile },
  };
  await writeFile(join(site, "routes.json.tmp"), JSON.stringify({ routes }));
  await rename(join(site, "routes.json.tmp"), join(site, "routes.json"));
  return packageBytes;
}

/** A copy of the test build in a folder of its own: the install replaces the copy, never the build. */
async function installedCopy(home) {
  const folder = join(home.root, "app");
  await mkdir(folder, { recursive: true });
  const path = join(folder, "corvanel");
  await copyFile(testBuild, path);
  await chmod(path, 0o755);
  return { folder, path };
}

const pageReady = (driver) =>
  waitForFirstPaint(driver, "the bridge", () => driver.executeScript("return !!window.corvanelHost"));

async function collectDownloadEvents(driver) {
  await driver.executeScript(`window.__downloadEvents = [];
    window.corvanelHost.listen("updater:download", (event) => window.__downloadEvents.push(event));`);
}

/** A home whose remembered data folder is set, so the automatic check runs after the first load. */
async function homeWithFolder() {
  const home = await makeHome();
  await rememberDataFolder(home);
  return home;
}

const bannerText = (driver) =>
  driver.executeScript(
    "const banner = document.querySelector('.update-banner'); return banner ? banner.textContent : ''",
  );

/** Keeps every text the banner shows from now on, so a short-lived progress text is not missed. */
async function recordBanner(driver) {
  await driver.executeScript(`window.__bannerTexts = [];
    const note = () => {
      const banner = document.querySelector(".update-banner");
      const text = banner ? banner.textContent : "";
      if (text && window.__bannerTexts.at(-1) !== text) window.__bannerTexts.push(text);
    };
    new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });`);
}

async function clickButton(driver, text) {
  const clicked = await driver.executeScript(
    `const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0] && !b.disabled);
     if (button) button.click();
     return !!button;`,
    text,
  );
  assert.ok(clicked, `no button "${text}"`);
}

export const tests = [
  {
    name: "the banner offers a signed release, shows the progress and the program restarts as the new version",
    async run({ desktop }) {
      const home = await homeWithFolder();
      const app = await installedCopy(home);
      // The new version: the same program, so it runs; its bytes differ from the running one's.
      const newProgram = Buffer.concat([await readFile(testBuild), Buffer.from("\0corvanel 1.3.0 test release\0")]);
      await publish(newProgram);
      let relaunched = 0;
      try {
        await withProgram(desktop, home, app.path, async (program) => {
          const { driver } = program;
          await waitForFirstPaint(driver, "the update banner", async () =>
            (await bannerText(driver)).includes("Corvanel 1.3.0 is available."),
          );
          await recordBanner(driver);
          await clickButton(driver, "Install and restart");
          // The banner's texts as long as the page lives: the installation ends with the relaunch,
          // which ends this process.
          let texts = [];
          await waitFor(
            "the progress in the banner, or the relaunch",
            async () => {
              const seen = await driver.executeScript("return window.__bannerTexts").catch(() => null);
              if (seen) texts = seen;
              return !seen || texts.some((text) => / · \d+%$/.test(text));
            },
            60_000,
            20,
          );
          assert.equal(await program.status(), 0);
          assert.ok(
            texts.some((text) => /^Downloading Corvanel 1\.3\.0( · \d+%|…)$/.test(text)),
            JSON.stringify(texts),
          );
          assert.equal(sha256(await readFile(app.path)), sha256(newProgram));
          assert.deepEqual(await readdir(app.folder), ["corvanel"]);
          relaunched = await program.relaunched();
          assert.equal(await readlink(`/proc/${relaunched}/exe`), app.path);
          await waitFor(
            "the relaunched program's window",
            async () => (await visibleWindows(desktop, "^Corvanel$")).length > 0,
            FIRST_PAINT_TIMEOUT,
          );
          assert.equal(sha256(await readFile(`/proc/${relaunched}/exe`)), sha256(newProgram));
        });
      } finally {
        if (relaunched) await endProgram(relaunched);
        await home.remove();
      }
    },
  },
  {
    name: "the host reports the download's start and every chunk to the page",
    async run({ desktop }) {
      const home = await makeHome();
      const app = await installedCopy(home);
      const packageBytes = await publish(Buffer.concat([await readFile(testBuild), Buffer.from("events")]));
      try {
        await withProgram(desktop, home, app.path, async ({ driver, invoke }) => {
          await pageReady(driver);
          const check = await invoke("updater:check", { timeout: 15000 });
          assert.deepEqual(check, {
            value: { version: "1.3.0", notes: "Test release.", pub_date: "2025-03-04T05:06:07Z" },
          });
          await collectDownloadEvents(driver);
          assert.deepEqual(await invoke("updater:download_and_install"), { value: null });
          const events = await waitFor("the Finished event", async () => {
            const seen = await driver.executeScript("return window.__downloadEvents");
            return seen.at(-1)?.event === "Finished" && seen;
          });
          assert.deepEqual(events[0], { event: "Started", data: { content_length: packageBytes.length } });
          const chunks = events.filter((event) => event.event === "Progress");
          assert.ok(chunks.length > 1, `${chunks.length} progress events`);
          assert.equal(
            chunks.reduce((sum, event) => sum + event.data.chunk_length, 0),
            packageBytes.length,
          );
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "a package with a bad signature is refused with the verification message and the old program in place",
    async run({ desktop }) {
      const home = await homeWithFolder();
      const app = await installedCopy(home);
      const before = sha256(await readFile(app.path));
      await publish(Buffer.concat([await readFile(testBuild), Buffer.from("tampered")]), Buffer.from("other bytes"));
      try {
        await withProgram(desktop, home, app.path, async ({ driver }) => {
          await waitForFirstPaint(driver, "the update banner", async () =>
            (await bannerText(driver)).includes("Corvanel 1.3.0 is available."),
          );
          await clickButton(driver, "Install and restart");
          // A failed installation hides the banner; its message is in the Settings dialog's About section.
          await waitFor("the banner to go", async () => (await bannerText(driver)) === "", 60_000);
          await driver.executeScript("document.querySelector('button[aria-label=\"Settings\"]').click()");
          const message = "The update could not be verified (signature check failed).";
          await waitFor("the verification message", () =>
            driver.executeScript("return document.body.textContent.includes(arguments[0])", message),
          );
        });
        assert.equal(sha256(await readFile(app.path)), before);
        assert.deepEqual(await readdir(app.folder), ["corvanel"]);
      } finally {
        await home.remove();
      }
    },
  },
];

if (!site) {
  console.error("update.e2e.mjs: run it through update-namespace.sh");
  process.exit(2);
}
const desktop = await startDesktop();
let failed = 0;
try {
  for (const test of tests) {
    const started = Date.now();
    try {
      await test.run({ desktop });
      console.log(`  ok   update: ${test.name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed += 1;
      console.log(`  FAIL update: ${test.name}\n       ${error?.stack ?? error}`);
    }
  }
} finally {
  await desktop.stop();
}
await sleep(0);
process.exit(failed === 0 ? 0 : 1);
