// The Equipment tab in the browser preview: open a character, record two items, clear one, reload.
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

/** Answers the browser's yes/no question with OK and remembers what was asked. */
async function answerConfirmWithOk(page) {
  await page.evaluate(() => {
    window.confirm = (message) => {
      window.__asked = message;
      return true;
    };
  });
}

const listed = (page) => page.locator(".item-list button").evaluateAll((buttons) => buttons.map((b) => b.textContent));

async function saveItem(page, slot, name, notes) {
  await page.getByRole("button", { name: `Edit ${slot}`, exact: true }).click();
  const dialog = page.getByRole("dialog", { name: slot });
  await dialog.getByLabel("Item name").fill(name);
  await dialog.getByLabel("Notes").fill(notes);
  await dialog.getByRole("button", { name: "Save Item" }).click();
  await dialog.waitFor({ state: "detached" });
}

export const tests = [
  {
    name: "open a character's equipment, save two items, clear one, and the rest survives a reload",
    async run({ newPage, url }) {
      const page = await newPage();
      const data = plannerData({
        characters: [character("a", "Ayla", "Hero", 250), character("b", "Bren", "Bishop", null)],
      });
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data) });
      await page.locator(".roster tbody tr").first().waitFor();
      await page.locator(".main-tabs button", { hasText: "Equipment" }).click();
      await page.getByText("Open a character to manage equipment.").waitFor();

      await page.getByRole("button", { name: "Open character equipment" }).click();
      await page.getByRole("combobox", { name: "Open character equipment" }).selectOption({ label: "Bren · Bishop" });
      await page.locator(".equipment-board").waitFor();
      checkEqual(
        await page.locator(".character-preview .character-line").textContent(),
        "Bishop · Planned",
        "preview line",
      );
      checkEqual(await page.locator(".equipment-tab.active button").first().textContent(), "Bren", "active tab");

      await saveItem(page, "Weapon", "  Staff of Dawn ", "Flame 2\nStar 22");
      await saveItem(page, "Hat", "Circlet", "");
      await waitForStatus(page, "Saved");
      checkEqual(await listed(page), ["WeaponStaff of Dawn", "HatCirclet"], "items in the order they were saved");
      checkEqual(await page.locator(".equipment-summary .muted").textContent(), "2 / 25 slots recorded", "counter");

      await page.getByRole("button", { name: "Edit Weapon", exact: true }).hover();
      checkEqual(await page.locator(".hover-card .notes").textContent(), "Flame 2\nStar 22", "notes on the hover card");
      await page.mouse.move(0, 0);

      await answerConfirmWithOk(page);
      await page.getByRole("button", { name: "Edit Hat", exact: true }).click();
      await page.getByRole("dialog", { name: "Hat" }).getByRole("button", { name: "Clear slot" }).click();
      await page.getByRole("dialog", { name: "Hat" }).waitFor({ state: "detached" });
      checkEqual(await page.evaluate(() => window.__asked), "Clear this equipment slot?", "clearing asks first");
      await waitForStatus(page, "Saved");
      checkEqual(await listed(page), ["WeaponStaff of Dawn"], "the cleared slot left the list");

      await page.waitForFunction(
        (key) => !JSON.parse(localStorage.getItem(key)).characters[1].equipment.Hat,
        PREVIEW_DATA_KEY,
      );
      await page.reload();
      await page.locator(".equipment-board").waitFor();
      checkEqual(await listed(page), ["WeaponStaff of Dawn"], "items after the reload");
      check(
        await page
          .getByRole("button", { name: "Edit Weapon", exact: true })
          .evaluate((b) => b.classList.contains("filled")),
        "Weapon filled",
      );
      const stored = await storedData(page);
      checkEqual(
        stored.characters[1].equipment,
        { Weapon: { name: "Staff of Dawn", image: "", notes: "Flame 2\nStar 22" } },
        "stored items",
      );
      checkEqual(stored.settings.equipmentTabs, ["b"], "the open tab is stored");
    },
  },
];
