// The settings dialog in the browser preview: its sections, quiet saves and the About texts.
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
  waitForStatus,
} from "./pages.mjs";

const BACKUPS_KEY = "corvanel-backups";

async function openSettings(page, url) {
  const data = plannerData({ characters: [character("a", "Ayla", "Hero", 250)] });
  await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data), [BACKUPS_KEY]: "[]" });
  await page.locator("main.workspace").waitFor();
  await waitForStatus(page, "Saved");
  await page.getByRole("button", { name: "Settings", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Settings" });
  await dialog.waitFor();
  return dialog;
}

const sectionButton = (dialog, name) =>
  dialog.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name });

export const tests = [
  {
    name: "the settings dialog opens on Appearance and keeps its size across the sections",
    async run({ newPage, url, output }) {
      const page = await newPage();
      const dialog = await openSettings(page, url);
      checkEqual(await sectionButton(dialog, "Appearance").getAttribute("aria-current"), "page", "first section");
      const size = async () => {
        const box = await dialog.boundingBox();
        return `${Math.round(box.width)}×${Math.round(box.height)}`;
      };
      const first = await size();
      checkEqual(first.split("×")[0], "780", "dialog width");
      await page.screenshot({ path: join(output, "settings-appearance.png") });
      for (const name of ["Data", "About", "Appearance"]) {
        await sectionButton(dialog, name).click();
        checkEqual(await sectionButton(dialog, name).getAttribute("aria-current"), "page", `${name} is current`);
        checkEqual(await size(), first, `dialog size on ${name}`);
      }
      await sectionButton(dialog, "Data").click();
      checkEqual(await dialog.locator(".folder-path").textContent(), "Browser preview (not desktop storage)", "folder");
      checkEqual(await dialog.locator(".backup-list").textContent(), "No backups yet.", "backups");
    },
  },
  {
    name: "Tab stays in the shown pane and the close button",
    async run({ newPage, url }) {
      const page = await newPage();
      const dialog = await openSettings(page, url);
      await sectionButton(dialog, "Data").click();
      const where = () =>
        page.evaluate(() => {
          const active = document.activeElement;
          const pane = active?.closest(".settings-pane");
          return pane
            ? pane.hidden
              ? `hidden ${pane.getAttribute("aria-label")}`
              : "shown"
            : (active?.getAttribute("aria-label") ?? active?.textContent ?? "");
        });
      const seen = new Set();
      for (let press = 0; press < 12; press++) {
        await page.keyboard.press("Tab");
        seen.add(await where());
      }
      check(
        ![...seen].some((place) => place.startsWith("hidden")),
        `Tab reached a hidden pane: ${[...seen].join(", ")}`,
      );
      check(seen.has("shown") && seen.has("Close dialog"), `Tab went round the dialog: ${[...seen].join(", ")}`);
      // A click where a hidden pane's control lies reaches nothing in it.
      const hiddenButton = dialog.locator('.settings-pane[aria-label="Appearance"] button', {
        hasText: "Reset columns",
      });
      check(!(await hiddenButton.isVisible()), "the hidden pane's controls are not visible");
    },
  },
  {
    name: "a theme and a column width change apply at once and are saved quietly",
    async run({ newPage, url }) {
      const page = await newPage();
      const dialog = await openSettings(page, url);
      await dialog.getByRole("radio", { name: "Navy theme" }).click();
      checkEqual(await page.evaluate(() => document.documentElement.dataset.theme), "navy", "theme applied at once");
      checkEqual(
        await dialog.getByRole("radio", { name: "Navy theme" }).getAttribute("aria-checked"),
        "true",
        "navy checked",
      );
      const field = dialog.getByRole("textbox", { name: "60–180 width" });
      await field.fill("5");
      await field.press("Enter");
      checkEqual(await field.inputValue(), "16", "the width is clamped");
      checkEqual(await saveStatus(page), "Saved", "a quiet change keeps the status");
      await page.waitForFunction((key) => {
        const data = JSON.parse(localStorage.getItem(key) ?? "null");
        return data?.settings.theme === "navy" && data?.settings.columns.early === 16;
      }, PREVIEW_DATA_KEY);
      checkEqual(
        await page.evaluate((key) => localStorage.getItem(key), BACKUPS_KEY),
        "[]",
        "quiet saves take no snapshot",
      );
      checkEqual(await page.evaluate(() => localStorage.getItem("cv.theme")), "navy", "theme remembered");
      // Escape in the field restores it and leaves the dialog open.
      await field.fill("40");
      await field.press("Escape");
      checkEqual(await field.inputValue(), "16", "Escape restores the stored value");
      check(await dialog.isVisible(), "the dialog stays open");
      // Escape in the field stays there; the close button closes the dialog.
      await dialog.getByRole("button", { name: "Close dialog" }).click();
      await dialog.waitFor({ state: "detached" });
      checkEqual((await storedData(page)).settings.columns.early, 16, "stored width");
    },
  },
  {
    name: "the About section reads the version and offers no update check in the preview",
    async run({ newPage, url }) {
      const page = await newPage();
      const dialog = await openSettings(page, url);
      check(
        await dialog.getByRole("button", { name: "Restore default window size" }).isDisabled(),
        "window restore disabled",
      );
      await sectionButton(dialog, "About").click();
      checkEqual(
        await dialog
          .locator(".about-brand")
          .innerText()
          .then((text) => text.replace(/\s+/g, " ").trim()),
        "Corvanel Version 1.2",
        "brand",
      );
      const checkButton = dialog.getByRole("button", { name: "Check for updates" });
      check(await checkButton.isDisabled(), "the check is disabled in the preview");
      checkEqual(
        await dialog.locator(".update-row [role=status]").textContent(),
        "Available in the desktop app.",
        "status",
      );
      checkEqual(await page.locator(".update-banner").count(), 0, "no banner in the preview");
    },
  },
];
