// The compact focus view in the browser preview: the cards of the Current Focus and an in-place level edit.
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

export const tests = [
  {
    name: "the compact view's in-place level edit is one undoable change",
    async run({ newPage, url }) {
      const page = await newPage();
      const focused = { ...character("a", "Ayla", "Hero", 249), goalLevel: 250 };
      const data = plannerData({ characters: [focused, character("b", "Bren", "Bishop", 200)], focus: ["a"] });
      await openWithStorage(page, url, { [PREVIEW_DATA_KEY]: dataText(data) });
      await page.locator(".roster tbody tr").first().waitFor();
      await waitForStatus(page, "Saved");

      await page.getByRole("button", { name: "Compact focus view" }).click();
      const card = page.getByRole("article", { name: "Ayla" });
      await card.waitFor();
      checkEqual(await page.locator(".compact-card").count(), 1, "only the focus characters");
      checkEqual(await page.locator(".brand .compact-count").textContent(), "1", "count badge");
      checkEqual(await card.locator(".card-progress").textContent(), "1 to go", "progress caption");

      await card.getByRole("button", { name: "Edit Level for Ayla" }).dblclick();
      const editor = card.getByRole("textbox", { name: "Edit Level for Ayla" });
      await editor.fill("250");
      await editor.press("Enter");
      await card.getByRole("button", { name: "Edit Level for Ayla" }).waitFor();
      checkEqual(await card.locator(".card-progress").textContent(), "Goal reached", "caption after the edit");
      await waitForStatus(page, "Saved");
      checkEqual((await storedData(page)).characters[0].level, 250, "stored level");

      await card.getByRole("button", { name: "Edit Level for Ayla" }).dblclick();
      await card.getByRole("textbox", { name: "Edit Level for Ayla" }).fill("301");
      await card.getByRole("textbox", { name: "Edit Level for Ayla" }).press("Enter");
      await page.getByText("Level must be a whole number from 1 to 300, or blank.").waitFor();

      await page.getByRole("button", { name: "Undo (Ctrl+Z)" }).click();
      await page.waitForFunction(
        (key) => JSON.parse(localStorage.getItem(key)).characters[0].level === 249,
        PREVIEW_DATA_KEY,
      );
      checkEqual(
        await card.getByRole("button", { name: "Edit Level for Ayla" }).textContent(),
        "249",
        "one undo step back",
      );
      checkEqual((await storedData(page)).settings.compact, true, "still compact");
    },
  },
];
