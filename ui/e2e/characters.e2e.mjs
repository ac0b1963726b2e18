// Characters in the browser preview: added and edited through the character dialog (the class
// chosen by keyboard), undone; an image file pasted into the portrait's box; the refresh button.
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

// The smallest PNG: one transparent pixel.
const PIXEL_PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

async function openRoster(page, url, characters) {
  await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(plannerData({ characters })) });
  await page.getByRole("button", { name: "Add Character" }).waitFor();
  await waitForStatus(page, "Saved");
}

const names = async (page) => (await storedData(page)).characters.map((c) => [c.name, c.className, c.level]);

export const tests = [
  {
    name: "a character is added through the dialog with the class picked by keyboard, edited, and undone",
    async run({ newPage, url }) {
      const page = await newPage();
      await openRoster(page, url, [character("id0", "Bren", "Hero", 200)]);

      await page.getByRole("button", { name: "Add Character" }).click();
      const dialog = page.getByRole("dialog", { name: "Add Character" });
      await dialog.getByRole("textbox", { name: "Name" }).fill("Ayla");
      const classField = dialog.getByRole("combobox", { name: "Class" });
      await classField.click();
      await classField.pressSequentially("night ");
      checkEqual(await page.getByRole("option").allTextContents(), ["Night Lord", "Night Walker"], "class options");
      await classField.press("ArrowDown");
      await classField.press("Enter");
      checkEqual(await classField.inputValue(), "Night Walker", "class chosen by Enter");
      check(await dialog.isVisible(), "Enter on an option does not save");
      await dialog.getByRole("img", { name: "Night Walker" }).waitFor();
      await dialog.getByRole("textbox", { name: "Level", exact: true }).fill("250");
      await dialog.getByRole("textbox", { name: "Level", exact: true }).press("Enter");
      await dialog.waitFor({ state: "detached" });
      await waitForStatus(page, "Saved");
      checkEqual(
        await names(page),
        [
          ["Bren", "Hero", 200],
          ["Ayla", "Night Walker", 250],
        ],
        "after adding",
      );

      await page.getByRole("button", { name: "Edit name for Ayla" }).dblclick();
      const edit = page.getByRole("dialog", { name: "Edit Character" });
      await edit.getByRole("textbox", { name: "Name" }).fill("bren");
      await edit.getByRole("button", { name: "Save Character" }).click();
      checkEqual(
        await edit.getByRole("alert").textContent(),
        "A character with that name already exists.",
        "duplicate name",
      );
      await edit.getByRole("textbox", { name: "Name" }).fill("Aylin");
      await edit.getByRole("button", { name: "Save Character" }).click();
      await edit.waitFor({ state: "detached" });
      await waitForStatus(page, "Saved");
      checkEqual(
        await names(page),
        [
          ["Bren", "Hero", 200],
          ["Aylin", "Night Walker", 250],
        ],
        "after editing",
      );

      await page.locator("body").click({ position: { x: 5, y: 5 } });
      await page.keyboard.press("Control+z");
      await waitForStatus(page, "Saved");
      checkEqual(
        await names(page),
        [
          ["Bren", "Hero", 200],
          ["Ayla", "Night Walker", 250],
        ],
        "after one undo",
      );
    },
  },
  {
    name: "the class list's Escape leaves the roster's selection alone; the dialog's closing Escape reaches it",
    async run({ newPage, url }) {
      const page = await newPage();
      await openRoster(page, url, [character("id0", "Bren", "Hero", 200)]);
      const row = page.locator('tbody tr[data-name="Bren"]');
      await row.locator("td").nth(4).click({ button: "right" });
      await page.getByRole("menuitem", { name: "Edit" }).click();
      const dialog = page.getByRole("dialog", { name: "Edit Character" });
      const classField = dialog.getByRole("combobox", { name: "Class" });
      await classField.click();
      await page.getByRole("listbox").waitFor();
      await classField.press("Escape");
      await page.getByRole("listbox").waitFor({ state: "detached" });
      check(await dialog.isVisible(), "Escape in the open class list leaves the dialog open");
      check(
        await row.evaluate((tr) => tr.classList.contains("selected")),
        "the row stays selected behind the class list",
      );
      await classField.press("Escape");
      await dialog.waitFor({ state: "detached" });
      check(
        !(await row.evaluate((tr) => tr.classList.contains("selected"))),
        "the Escape that closes the dialog reaches the roster",
      );
    },
  },
  {
    name: "an image file pasted into the portrait's box is kept as a pasted image",
    async run({ newPage, url }) {
      const page = await newPage();
      await openRoster(page, url, [character("id0", "Bren", "Hero", 200)]);
      await page.getByRole("button", { name: "Edit name for Bren" }).focus();
      await page.keyboard.press("Enter");
      const dialog = page.getByRole("dialog", { name: "Edit Character" });
      const box = dialog.getByRole("textbox", { name: "Portrait" });
      await box.evaluate((input, base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], "pixel.png", { type: "image/png" }));
        input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
      }, PIXEL_PNG);
      await page.waitForFunction(() => document.querySelector("input[aria-label=Portrait]")?.value === "Pasted image");
      check((await box.getAttribute("readonly")) !== null, "a pasted image cannot be typed over");
      await dialog.getByLabel("Portrait preview").locator("img").waitFor();
      await dialog.getByRole("button", { name: "Save Character" }).click();
      await waitForStatus(page, "Saved");
      const stored = (await storedData(page)).characters[0];
      checkEqual(
        [stored.portrait, stored.portraitSource],
        [`data:image/png;base64,${PIXEL_PNG}`, "manual"],
        "stored portrait",
      );
    },
  },
  {
    name: "the refresh button says the run is the desktop app's, until the message is clicked",
    async run({ newPage, url }) {
      const page = await newPage();
      await openRoster(page, url, [character("id0", "Bren", "Hero", 200)]);
      await page.getByRole("button", { name: "Refresh portraits from rankings" }).click();
      const message = page.getByRole("button", { name: "Refresh stopped: Available in the desktop app only." });
      await message.waitFor();
      await message.click();
      await message.waitFor({ state: "detached" });
    },
  },
];
