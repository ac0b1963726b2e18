// An image file copied in a file manager (on the X clipboard as "x-special/gnome-copied-files")
// and pasted through the portrait field's "Paste" button lands in images/ and shows.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { readdir, readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { makeHome, rememberDataFolder, saveScreenshot, waitFor, waitForFirstPaint, withProgram } from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

// One transparent pixel.
const PIXEL_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=",
  "base64",
);

/** Owns the CLIPBOARD selection with the copied file until stopped. */
function copyFileToClipboard(desktop, file) {
  const xclip = spawn("xclip", ["-quiet", "-selection", "clipboard", "-t", "x-special/gnome-copied-files", "-i"], {
    env: { ...process.env, DISPLAY: desktop.display },
    stdio: ["pipe", "ignore", "ignore"],
  });
  xclip.stdin.end(`copy\n${pathToFileURL(file).href}`);
  return () => xclip.kill();
}

export const tests = [
  {
    name: "a copied image file pasted through the portrait's Paste button lands in images/ and shows",
    async run({ desktop }) {
      const home = await makeHome();
      const dataFile = await rememberDataFolder(
        home,
        dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] })),
      );
      const picture = join(home.root, "copied portrait.png");
      await writeFile(picture, PIXEL_PNG);
      const stopClipboard = copyFileToClipboard(desktop, picture);
      try {
        await withProgram(desktop, home, undefined, async ({ driver }) => {
          await waitForFirstPaint(driver, "Ayla's row", () =>
            driver.executeScript(`const name = document.querySelector('[aria-label="Edit name for Ayla"]');
              if (name) name.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));
              return !!name;`),
          );
          await waitFor("the Paste button", () =>
            driver.executeScript(`const paste = [...document.querySelectorAll('[role=dialog] .image-actions button')]
              .find((button) => button.textContent === "Paste");
              if (paste) paste.click();
              return !!paste;`),
          );
          const reference = await waitFor("the pasted reference", () =>
            driver.executeScript(`const box = document.querySelector('input[aria-label="Portrait"]');
              return box && box.value.startsWith("managed:") ? box.value : null;`),
          );
          const stored = await readdir(join(home.dataFolder, "images"));
          assert.deepEqual(stored, [reference.slice("managed:".length)]);
          assert.deepEqual(await readFile(join(home.dataFolder, "images", stored[0])), PIXEL_PNG);
          await waitFor("the preview", () =>
            driver.executeScript(`const image = document.querySelector('[aria-label="Portrait preview"] img');
              return !!image && image.complete && image.naturalWidth === 1;`),
          );
          await saveScreenshot(driver, "pasted-portrait");
          await driver.executeScript(`[...document.querySelectorAll('[role=dialog] button')]
            .find((button) => button.textContent === "Save Character").click();`);
          const saved = await waitFor("the saved portrait", async () => {
            const { characters } = JSON.parse(await readFile(dataFile, "utf8"));
            return characters[0].portrait === reference ? characters[0] : null;
          });
          assert.equal(saved.portraitSource, "manual");
        });
      } finally {
        stopClipboard();
        await home.remove();
      }
    },
  },
];
