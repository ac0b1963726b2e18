// Ranking portraits end to end: the real program looks characters up on a local HTTPS server that
// stands in for the publisher's hosts. Runs only inside in-ranking-namespace.sh, which sets the
// namespace up and names the server's routes file; elsewhere this file has no tests.
import assert from "node:assert/strict";
import { readdir, readFile, rename, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { makeHome, rememberDataFolder, repoRoot, saveScreenshot, waitFor, withProgram } from "./harness.mjs";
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

/** Every name of PORTRAITS is listed on the first ranking page with its own avatar image; Nobody on neither. */
async function serveRankings() {
  const routes = { [search(0, "Nobody")]: { json: { ranks: [] } }, [search(1, "Nobody")]: { json: { ranks: [] } } };
  for (const name of Object.keys(PORTRAITS)) {
    routes[search(0, name)] = {
      json: { ranks: [{ characterName: name, characterImgURL: `https://msavatar1.nexon.net/Character/${name}.png` }] },
    };
    routes[`/Character/${name}.png`] = { body_file: portraitFile(name), headers: { "Content-Type": "image/png" } };
  }
  await writeFile(`${routesFile}.tmp`, JSON.stringify({ routes }));
  await rename(`${routesFile}.tmp`, routesFile);
}

async function homeWith(characters) {
  const home = await makeHome();
  await rememberDataFolder(home, dataText(plannerData({ characters })));
  return home;
}

const readData = async (home) => JSON.parse(await readFile(join(home.dataFolder, "corvanel.json"), "utf8"));
const portraitsOf = async (home) => Object.fromEntries((await readData(home)).characters.map((c) => [c.name, c]));

const waitForRoster = (driver) =>
  waitFor("the roster", () => driver.executeScript(`return !!document.querySelector('tr[data-character="ayla"]')`));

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
          await waitFor("Ayla's row", () =>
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
];

export const tests = routesFile ? rankingTests : [];
