// The roster import in the browser preview: a pasted spreadsheet table with a header, an unknown
// class mapped by hand, Merge, and the undo that brings the roster back.
import { checkEqual } from "./harness.mjs";
import {
  character,
  dataText,
  openWithStorage,
  PREVIEW_DATA_KEY,
  plannerData,
  storedData,
  waitForStatus,
} from "./pages.mjs";

const TABLE = [
  "Name\tClass\tImage\tLevel",
  "ayla\tnight lord\t\t260",
  "",
  "Cato\tWandering Priest\t\t210",
  "Dara\tAran\t\t",
].join("\r\n");

const rosterNames = (page) =>
  page
    .locator(".roster tbody tr[data-character]")
    .evaluateAll((rows) => rows.map((r) => r.getAttribute("data-character")));

export const tests = [
  {
    name: "paste a table with a header, map an unknown class, Merge, then undo",
    async run({ newPage, url }) {
      const page = await newPage();
      const ayla = {
        ...character("a", "Ayla", "Hero", 250),
        power: 39353173,
        equipment: { Hat: { name: "Cap", image: "", notes: "" } },
      };
      const data = plannerData({
        characters: [ayla, character("b", "Bren", "Bishop", 200)],
        focus: ["a"],
        settings: { sort: "name" },
      });
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data) });
      await page.locator(".roster tbody tr").first().waitFor();
      await waitForStatus(page, "Saved");

      await page.getByRole("button", { name: "Paste Import" }).click();
      const dialog = page.getByRole("dialog", { name: "Import Characters · Clipboard paste" });
      await dialog.getByLabel("Paste Excel cells").fill(TABLE);
      checkEqual(await dialog.getByLabel("First row is a header").isChecked(), true, "header detected");
      checkEqual(await dialog.locator(".import-preview tbody tr").count(), 3, "three data rows");
      checkEqual(await dialog.getByText("3 rows · 1 errors").count(), 1, "one row to map");
      checkEqual(
        await dialog.getByRole("button", { name: "Import 3 characters" }).isDisabled(),
        true,
        "blocked while unmapped",
      );

      // Typing alone maps nothing until the text names a class; the list's choice does.
      const picker = dialog.getByLabel("Map class Wandering Priest");
      await picker.fill("bish");
      checkEqual(await dialog.getByText("3 rows · 1 errors").count(), 1, "a partial class text maps nothing");
      await picker.press("Enter");
      await dialog.getByText("Map unrecognized class: Wandering Priest").waitFor({ state: "detached" });
      checkEqual(await dialog.getByText("3 rows · 0 errors").count(), 1, "mapped");

      await dialog.getByRole("button", { name: "Import 3 characters" }).click();
      await dialog
        .getByRole("alert")
        .getByText("Add cannot overwrite existing names. Use Merge or remove duplicates.")
        .waitFor();
      await dialog.getByLabel("Import mode").selectOption("Merge");
      await dialog.getByRole("button", { name: "Import 3 characters" }).click();
      await dialog.waitFor({ state: "detached" });
      await waitForStatus(page, "Saved");

      const merged = (await storedData(page)).characters;
      checkEqual(
        merged.map((c) => [c.name, c.className, c.level]),
        [
          ["Bren", "Bishop", 200],
          ["ayla", "Night Lord", 260],
          ["Cato", "Bishop", 210],
          ["Dara", "Aran", null],
        ],
        "merged roster",
      );
      checkEqual(
        [merged[1].id, merged[1].power, merged[1].equipment.Hat.name],
        ["a", 39353173, "Cap"],
        "the merged character keeps the rest",
      );

      await page.keyboard.press("Control+z");
      await page.waitForFunction(
        (key) => JSON.parse(localStorage.getItem(key)).characters.length === 2,
        PREVIEW_DATA_KEY,
      );
      const restored = await storedData(page);
      checkEqual(
        restored.characters.map((c) => [c.name, c.className, c.level]),
        [
          ["Ayla", "Hero", 250],
          ["Bren", "Bishop", 200],
        ],
        "undo restores the roster",
      );
      checkEqual(await rosterNames(page), ["a", "b"], "the roster shows it");
    },
  },
];
