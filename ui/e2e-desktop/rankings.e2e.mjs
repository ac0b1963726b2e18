// Ranking portraits end to end: the real program looks characters up on a local HTTPS server that
// stands in for the publisher's hosts. Runs only inside in-ranking-namespace.sh, which sets the
// namespace up and names the server's routes file; elsewhere this file has no tests.
import assert from "node:assert/strict";
import { readdir, readFile, rename, writeFile } from "node:fs/promises";
import { join } from "node:path";
import {
  makeHome,
  rememberDataFolder,
  repoRoot,
  requestClose,
  saveScreenshot,
  sleep,
  waitFor,
  waitForFirstPaint,
  withProgram,
} from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

const routesFile = process.env.CORVANEL_RANKING_ROUTES;
const requestLog = process.env.CORVANEL_RANKING_REQUESTS;
const search = (rebootIndex, name) =>
  `/api/maplestory/no-auth/ranking/v2/eu?type=overall&id=weekly&reboot_index=${rebootIndex}&page_index=1&character_name=${name}`;
const PORTRAITS = {
  Ayla: "ClassButton_Adele.png",
  Brann: "ClassButton_Angelic_Buster.png",
  Corin: "ClassButton_Aran.png",
};
const portraitFile = (name) => join(repoRoot, "ui/assets/Class Icons", PORTRAITS[name]);

/** The ranking page that lists `name` with its avatar image at /Character/NAME.png. */
const listing = (name) => ({
  json: { ranks: [{ characterName: name, characterImgURL: `https://msavatar1.nexon.net/Character/${name}.png` }] },
});

async function serve(routes) {
  await writeFile(`${routesFile}.tmp`, JSON.stringify({ routes }));
  await rename(`${routesFile}.tmp`, routesFile);
}

/** Every name of PORTRAITS is listed on the first ranking page with its own avatar image; Nobody on neither. */
async function serveRankings() {
  const routes = { [search(0, "Nobody")]: { json: { ranks: [] } }, [search(1, "Nobody")]: { json: { ranks: [] } } };
  for (const name of Object.keys(PORTRAITS)) {
    routes[search(0, name)] = listing(name);
    routes[`/Character/${name}.png`] = { body_file: portraitFile(name), headers: { "Content-Type": "image/png" } };
  }
  await serve(routes);
}

// Large portraits behind slow answers: the i-th waits 0.15 * i s for each set of headers, and its
// image of (i + 1) / 2 MiB comes in 64 KiB pieces 20 ms apart, so a close finds some lookups
// waiting, some downloading and some storing their image.
const SLOW_NAMES = ["Dara", "Eska", "Faro", "Gwen", "Hale", "Ivor", "Jory"];

/** Serves SLOW_NAMES; gives the served images. */
async function serveSlowRankings() {
  const icon = await readFile(portraitFile("Ayla"));
  const images = SLOW_NAMES.map((_, index) => {
    const bytes = Buffer.alloc(((index + 1) << 20) / 2); // the server pads body_file with zero bytes alike
    icon.copy(bytes);
    return bytes;
  });
  const routes = {};
  for (const [index, name] of SLOW_NAMES.entries()) {
    routes[search(0, name)] = { ...listing(name), header_delay: 0.15 * index };
    routes[`/Character/${name}.png`] = {
      body_file: portraitFile("Ayla"),
      size: images[index].length,
      header_delay: 0.15 * index,
      trickle_bytes: 65536,
      trickle_delay: 0.02,
      headers: { "Content-Type": "image/png" },
    };
  }
  await serve(routes);
  return images;
}

// write_atomic's temporary name beside TIME.EXT: TIME.TIME.tmp, time names of 19 or more digits.
const TEMPORARY_IMAGE = /^[1-9]\d{16,}00\.[1-9]\d{16,}00\.tmp$/;

/**
 * Checks that every file in the images folder is one of `served` whole; gives the names of
 * write_atomic's temporary files, which only a cut-off write leaves.
 */
async function checkImages(home, served) {
  const folder = join(home.dataFolder, "images");
  const temporary = [];
  for (const name of await readdir(folder).catch(() => [])) {
    if (TEMPORARY_IMAGE.test(name)) {
      temporary.push(name);
      continue;
    }
    const bytes = await readFile(join(folder, name));
    assert.ok(
      served.some((image) => image.equals(bytes)),
      `images/${name} (${bytes.length} bytes) is a whole served image`,
    );
  }
  return temporary;
}

async function homeWith(characters) {
  const home = await makeHome();
  await rememberDataFolder(home, dataText(plannerData({ characters })));
  return home;
}

const readData = async (home) => JSON.parse(await readFile(join(home.dataFolder, "corvanel.json"), "utf8"));
const portraitsOf = async (home) => Object.fromEntries((await readData(home)).characters.map((c) => [c.name, c]));

const waitForRoster = (driver, id = "ayla") =>
  waitForFirstPaint(driver, "the roster", () =>
    driver.executeScript(`return !!document.querySelector('tr[data-character="' + arguments[0] + '"]')`, id),
  );

/** Clicks the first visible button whose label or text is `label`. */
async function clickButton(driver, label) {
  await waitFor(`the button "${label}"`, () =>
    driver.executeScript(
      `const button = [...document.querySelectorAll("button")].find((b) =>
         (b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]) && !b.disabled);
       if (button) button.click();
       return !!button;`,
      label,
    ),
  );
}

async function assertStoredAs(home, reference, name) {
  assert.match(reference, /^managed:\d+\.png$/);
  const stored = await readFile(join(home.dataFolder, "images", reference.slice("managed:".length)));
  assert.deepEqual(stored, await readFile(portraitFile(name)), `${name}'s stored portrait is the served image`);
}

/** Starts lookups of `names` through the bridge at once, leaving them running. */
const startLookups = (driver, names) =>
  driver.executeScript(
    `for (const name of arguments[0])
       window.corvanelHost.invoke("fetch_ranking_portrait", { name, current: null }).catch(() => {});`,
    names,
  );

async function requestsSent() {
  const text = await readFile(requestLog, "utf8").catch(() => "");
  return text
    .split("\n")
    .filter(Boolean)
    .map((line) => JSON.parse(line));
}

const rankingTests = [
  {
    name: "Rankings: fetch_ranking_portrait through the bridge stores the served portrait, or answers null",
    async run({ desktop }) {
      await serveRankings();
      const home = await homeWith([character("ayla", "Ayla", "Hero", 200)]);
      try {
        await withProgram(desktop, home, undefined, async ({ driver, invoke }) => {
          // The page's bootstrap sets the host's data folder; the roster shows once it has.
          await waitForRoster(driver);
          const found = await invoke("fetch_ranking_portrait", { name: " Brann ", current: null });
          assert.equal(found.error, undefined);
          await assertStoredAs(home, found.value, "Brann");
          const same = await invoke("fetch_ranking_portrait", { name: "Brann", current: found.value });
          assert.deepEqual(same, { value: found.value });
          assert.deepEqual(await invoke("fetch_ranking_portrait", { name: "Nobody" }), { value: null });
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "Rankings: Fetch from rankings in the character dialog keeps the portrait as a managed image",
    async run({ desktop }) {
      await serveRankings();
      const home = await homeWith([character("ayla", "Ayla", "Hero", 200)]);
      try {
        await withProgram(desktop, home, undefined, async ({ driver }) => {
          await waitForFirstPaint(driver, "Ayla's row", () =>
            driver.executeScript(`const name = document.querySelector('tr[data-character="ayla"] [data-edit-field="name"]');
              if (name) name.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));
              return !!name;`),
          );
          await clickButton(driver, "Fetch from rankings");
          await waitFor("the fetched portrait in the dialog", () =>
            driver.executeScript(
              `return document.querySelector('input[aria-label="Portrait"]')?.value.startsWith("managed:")`,
            ),
          );
          assert.equal((await readdir(join(home.dataFolder, "images"))).length, 1);
          await clickButton(driver, "Save Character");
          const saved = await waitFor("the saved portrait", async () => {
            const ayla = (await portraitsOf(home)).Ayla;
            return ayla.portrait.startsWith("managed:") && ayla;
          });
          assert.equal(saved.portraitSource, "rankings");
          await assertStoredAs(home, saved.portrait, "Ayla");
          await saveScreenshot(driver, "rankings-dialog-fetch");
        });
        const sent = await requestsSent();
        const lookup = sent.find((request) => request.path === search(0, "Ayla"));
        assert.ok(lookup, "the program searched the ranking for Ayla");
        assert.equal(lookup.headers.accept, "application/json");
        assert.match(lookup.headers["user-agent"], /^Mozilla\/5\.0 \(Windows NT 10\.0; Win64; x64\)/);
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "Rankings: a refresh run gives three characters their portraits, and one undo takes all three back",
    async run({ desktop }) {
      await serveRankings();
      const names = Object.keys(PORTRAITS);
      const home = await homeWith(names.map((name, i) => character(name.toLowerCase(), name, "Hero", 200 + i)));
      try {
        await withProgram(desktop, home, undefined, async ({ driver }) => {
          await waitForRoster(driver);
          await clickButton(driver, "Refresh portraits from rankings");
          const refreshed = await waitFor("three saved portraits", async () => {
            const byName = await portraitsOf(home);
            return names.every((name) => byName[name].portrait.startsWith("managed:")) && byName;
          });
          for (const name of names) {
            assert.equal(refreshed[name].portraitSource, "rankings");
            await assertStoredAs(home, refreshed[name].portrait, name);
          }
          await waitFor("the run's summary", () =>
            driver.executeScript(`return document.body.innerText.includes("Updated 3")`),
          );
          await saveScreenshot(driver, "rankings-refresh-run");
          await clickButton(driver, "Undo (Ctrl+Z)");
          await waitFor("all three portraits undone at once", async () => {
            const byName = await portraitsOf(home);
            return names.every((name) => byName[name].portrait === "");
          });
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "Rankings: closing the window while large portraits download exits with 0 and leaves only whole images",
    async run({ desktop }) {
      const served = await serveSlowRankings();
      const home = await homeWith(SLOW_NAMES.map((name, i) => character(name.toLowerCase(), name, "Hero", 200 + i)));
      const closes = 5;
      const imagesAsked = async () => (await requestsSent()).filter((r) => r.path.startsWith("/Character/")).length;
      try {
        // Each start's sweep removes what the close before it cut off; the last start only checks.
        for (let close = 0; close <= closes; close += 1) {
          await withProgram(desktop, home, undefined, async (program) => {
            const { driver } = program;
            await waitForRoster(driver, "dara");
            assert.deepEqual(await checkImages(home, served), [], "the start removed every cut-off write");
            if (close === closes) return;
            const asked = await imagesAsked();
            await clickButton(driver, "Refresh portraits from rankings");
            await startLookups(driver, SLOW_NAMES);
            await waitFor("an image download under way", async () => (await imagesAsked()) > asked);
            // Each close comes later into the lookups: handshakes, headers, bodies and stores.
            const delay = 250 * close;
            await sleep(delay);
            await requestClose(desktop);
            const status = await program.status();
            const stderr = (await program.stderr()).slice(-2000);
            assert.equal(
              status,
              0,
              `the exit status of close ${close + 1} of ${closes}, ${delay} ms after the first image request${stderr ? `; error output: ${stderr}` : ""}`,
            );
            await checkImages(home, served); // a cut-off write's temporary file waits for the next start
          });
        }
      } finally {
        await home.remove();
      }
    },
  },
];

export const tests = routesFile ? rankingTests : [];
