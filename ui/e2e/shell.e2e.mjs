// The user's road through the shell in the browser preview.
import { join } from "node:path";
import { check, checkEqual } from "./harness.mjs";
import {
  character,
  dataText,
  openWithStorage,
  PREVIEW_DATA_KEY,
  plannerData,
  saveStatus,
  storedData,
  THEME_KEY,
  waitForStatus,
} from "./pages.mjs";

const tabButton = (page, name) => page.locator(".main-tabs button", { hasText: name });

export const tests = [
  {
    name: "first start shows the onboarding, and starting gives the workspace with Saved",
    async run({ newPage, url }) {
      const page = await newPage();
      await page.goto(url);
      const start = page.getByRole("button", { name: "Start browser preview" });
      await start.waitFor();
      checkEqual(await saveStatus(page), "Choose a folder", "status before starting");
      check(await tabButton(page, "Full Roster").isDisabled(), "tabs are disabled without a folder");
      await start.click();
      await page.locator("main.workspace").waitFor();
      await waitForStatus(page, "Saved");
      check((await page.locator(".onboarding").count()) === 0, "onboarding gone after starting");
    },
  },
  {
    name: "a tab switch is saved quietly and survives a reload",
    async run({ newPage, url }) {
      const page = await newPage();
      await page.goto(url);
      await page.getByRole("button", { name: "Start browser preview" }).click();
      await page.locator("main.workspace").waitFor();
      // The first change writes the file of the new preview; nothing was stored before.
      await tabButton(page, "Classes").click();
      checkEqual(await saveStatus(page), "Saved", "a quiet change keeps the status");
      await page.waitForFunction((key) => localStorage.getItem(key)?.includes('"tab": "Classes"'), PREVIEW_DATA_KEY);
      const backups = await page.evaluate(() => localStorage.getItem("corvanel-backups"));
      checkEqual(backups, "[]", "a quiet save adds no backup");
      await page.evaluate(() => (window.__beforeReload = true));
      await page.reload();
      await page.locator("main.workspace").waitFor();
      check(await page.evaluate(() => window.__beforeReload === undefined), "the page really reloaded");
      checkEqual(await tabButton(page, "Classes").getAttribute("aria-current"), "page", "tab after reload");
      await waitForStatus(page, "Saved");
    },
  },
  {
    name: "a stored data text loads with its characters counted in the tabs",
    async run({ newPage, url }) {
      const page = await newPage();
      const data = plannerData({
        characters: [
          character("a", "Ayla", "Hero", 250),
          character("b", "Bren", "Bishop", null),
          character("c", "Cato", "Night Lord", 210),
        ],
        focus: ["c"],
      });
      data.version = "v1.1"; // an older file is migrated on load
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data) });
      await page.locator("main.workspace").waitFor();
      checkEqual(await tabButton(page, "Full Roster").locator(".tab-count").textContent(), "3", "roster count");
      checkEqual(await tabButton(page, "Current Focus").locator(".tab-count").textContent(), "1", "focus count");
      await waitForStatus(page, "Saved");
    },
  },
  {
    name: "a stored data text that fails validation shows the error, Load error and the onboarding",
    async run({ newPage, url }) {
      const page = await newPage();
      const data = plannerData({ characters: [character("a", "Ayla", "Hero", 250)], focus: ["nobody"] });
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data) });
      const banner = page.locator(".error-banner[role=alert]");
      await banner.waitFor();
      checkEqual(await banner.locator("span").textContent(), "Error: Invalid character references.", "banner text");
      checkEqual(await saveStatus(page), "Load error", "status");
      await page.getByRole("button", { name: "Start browser preview" }).waitFor();
      // Nothing was saved over the stored text.
      check((await storedData(page)).focus[0] === "nobody", "the stored text is left alone");
    },
  },
  {
    name: "each theme looks right (screenshots in test-output)",
    async run({ newPage, url, output }) {
      for (const theme of ["gray", "navy"]) {
        const page = await newPage();
        const data = plannerData({ characters: [character("a", "Ayla", "Hero", 250)], settings: { theme } });
        await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data), [THEME_KEY]: theme });
        await page.locator("main.workspace").waitFor();
        await waitForStatus(page, "Saved");
        checkEqual(await page.evaluate(() => document.documentElement.dataset.theme), theme, "applied theme");
        const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        checkEqual(background, theme === "navy" ? "rgb(17, 23, 34)" : "rgb(32, 32, 33)", "page background");
        await page.screenshot({ path: join(output, `shell-${theme}.png`) });
        await page.close();
      }
    },
  },
];
