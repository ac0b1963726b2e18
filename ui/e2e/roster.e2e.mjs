// The user's road through the roster in the browser preview: edit, Legion rank, undo and redo,
// reordering the Current Focus by dragging, and a reload that keeps it all.
import { check, checkEqual } from "./harness.mjs";
import {
  character,
  dataText,
  openWithStorage,
  PREVIEW_DATA_KEY,
  plannerData,
  storedData,
  waitForStatus,
} from "./pages.mjs";

const CLASSES = [
  "Hero",
  "Bishop",
  "Night Lord",
  "Corsair",
  "Marksman",
  "Paladin",
  "Aran",
  "Evan",
  "Kaiser",
  "Shade",
  "Ark",
  "Lara",
];

/** Twelve characters at level 250: a Legion level of 3 000, rank Renowned I. */
function seededRoster() {
  const characters = CLASSES.map((className, i) =>
    character(`id${i}`, `Char${String.fromCharCode(65 + i)}`, className, 250),
  );
  const settings = {
    sort: "level",
    focusManual: false,
    raceFilter: "",
    typeFilter: "",
    classOwnership: "",
    classSearch: "",
    classSort: "name",
    rosterDensity: "Comfortable",
    focusDensity: "Comfortable",
  };
  return plannerData({ characters, focus: ["id0", "id1", "id2"], settings });
}

const row = (page, id) => page.locator(`.roster tbody tr[data-character="${id}"]`);
const rowOrder = (page) =>
  page
    .locator(".roster tbody tr[data-character]")
    .evaluateAll((rows) => rows.map((r) => r.getAttribute("data-character")));

async function summary(page) {
  return {
    level: await page.locator(".legion-label strong").textContent(),
    rank: await page.locator(".crest-name").textContent(),
    progress: await page.locator(".rank-progress-text").textContent(),
  };
}

export const tests = [
  {
    name: "an inline level edit moves the Legion level and rank; Ctrl+Z and Ctrl+Y undo and redo it",
    async run({ newPage, url }) {
      const page = await newPage();
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(seededRoster()) });
      await page.locator(".roster tbody tr").first().waitFor();
      await waitForStatus(page, "Saved");
      checkEqual(
        await summary(page),
        { level: "3 000", rank: "Renowned I", progress: "500 until Renowned II" },
        "summary at start",
      );

      await row(page, "id3").getByRole("button", { name: "Edit level for CharD" }).dblclick();
      const editor = page.getByRole("textbox", { name: "Edit level" });
      await editor.fill("200");
      await editor.press("Enter");
      check((await editor.count()) === 0, "Enter ends the edit");
      checkEqual(
        await summary(page),
        { level: "2 950", rank: "Nameless V", progress: "50 until Renowned I" },
        "summary after the edit",
      );
      checkEqual(
        await row(page, "id3").getByRole("button", { name: "Edit level for CharD" }).textContent(),
        "200",
        "edited level",
      );
      await waitForStatus(page, "Saved");
      const backups = await page.evaluate(() => JSON.parse(localStorage.getItem("corvanel-backups") ?? "[]").length);
      checkEqual(backups, 1, "one snapshot for one edit");

      await page.locator("body").click({ position: { x: 5, y: 5 } });
      await page.keyboard.press("Control+z");
      checkEqual((await summary(page)).rank, "Renowned I", "rank after undo");
      checkEqual(
        await row(page, "id3").getByRole("button", { name: "Edit level for CharD" }).textContent(),
        "250",
        "level after undo",
      );
      await waitForStatus(page, "Saved");
      const storedLevel = async () => (await storedData(page)).characters.find((c) => c.id === "id3").level;
      checkEqual(await storedLevel(), 250, "stored level after undo");
      await page.keyboard.press("Control+y");
      checkEqual((await summary(page)).level, "2 950", "Legion level after redo");

      const bad = row(page, "id4").getByRole("button", { name: "Edit level for CharE" });
      await bad.dblclick();
      await editor.fill("301");
      await editor.press("Enter");
      const banner = page.locator(".error-banner[role=alert] span");
      checkEqual(await banner.textContent(), "Level must be a whole number from 1 to 300, or blank.", "refused edit");
      checkEqual(await bad.textContent(), "250", "refused edit keeps the level");
    },
  },
  {
    name: "the Current Focus is reordered by dragging in manual order, and everything survives a reload",
    async run({ newPage, url }) {
      const page = await newPage();
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(seededRoster()) });
      await page.locator(".main-tabs button", { hasText: "Current Focus" }).click();
      await page.locator(".roster tbody tr").first().waitFor();
      await page.getByRole("button", { name: "Sort" }).click();
      await page.getByRole("combobox", { name: "Focus order" }).selectOption("manual");
      checkEqual(await rowOrder(page), ["id0", "id1", "id2"], "manual order at start");

      await row(page, "id2").dragTo(row(page, "id0"));
      checkEqual(await rowOrder(page), ["id2", "id0", "id1"], "order after dragging the third row onto the first");
      await row(page, "id2").dragTo(row(page, "id1"));
      checkEqual(await rowOrder(page), ["id0", "id1", "id2"], "order after dragging the first row onto the third");
      await row(page, "id1").dragTo(row(page, "id0"));
      checkEqual(await rowOrder(page), ["id1", "id0", "id2"], "order after the third drag");

      await page.locator("body").click({ position: { x: 5, y: 5 } });
      await page.keyboard.press("Control+z");
      checkEqual(await rowOrder(page), ["id0", "id1", "id2"], "order after undoing the last drag");
      await page.keyboard.press("Control+y");

      await page.waitForFunction(
        (key) => JSON.parse(localStorage.getItem(key) ?? "{}").settings?.focusManual === true,
        PREVIEW_DATA_KEY,
      );
      await waitForStatus(page, "Saved");
      checkEqual((await storedData(page)).focus, ["id1", "id0", "id2"], "stored focus order");
      await page.reload();
      await page.locator(".roster tbody tr").first().waitFor();
      checkEqual(await rowOrder(page), ["id1", "id0", "id2"], "order after the reload");
      checkEqual(
        await page
          .locator(".main-tabs button[aria-current=page]")
          .textContent()
          .then((t) => t?.includes("Current Focus")),
        true,
        "tab after the reload",
      );
    },
  },
  {
    name: "search, class filter and sort decide the rows, and the Classes tab follows the roster",
    async run({ newPage, url }) {
      const page = await newPage();
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(seededRoster()) });
      await page.locator(".roster tbody tr").first().waitFor();
      await page.getByRole("button", { name: "Search characters" }).click();
      await page.getByRole("textbox", { name: "Search roster" }).fill("bishop");
      checkEqual(await rowOrder(page), ["id1"], "rows matching the search");
      await page.getByRole("textbox", { name: "Search roster" }).press("Escape");
      checkEqual((await rowOrder(page)).length, 12, "rows after clearing the search");
      await page.getByRole("button", { name: "Filter" }).click();
      await page.getByRole("combobox", { name: "Class filter" }).selectOption("Aran");
      checkEqual(await rowOrder(page), ["id6"], "rows of the class filter");
      await page.getByRole("button", { name: "Clear filters" }).click();
      await page.getByRole("button", { name: "Sort" }).click();
      await page.getByRole("combobox", { name: "Roster sort" }).selectOption("name");
      checkEqual((await rowOrder(page))[0], "id0", "name order");

      await page.locator(".main-tabs button", { hasText: "Classes" }).click();
      const hero = page.locator(".classes-table tbody tr", { has: page.locator("strong", { hasText: /^Hero$/ }) });
      checkEqual(await hero.locator(".grade-badge").textContent(), "SSS", "Hero's grade");
      checkEqual(await hero.getAttribute("class"), "owned", "Hero is owned");
      checkEqual(await page.locator(".classes-table tbody tr.owned").count(), 12, "owned classes");
    },
  },
];
