// The real program under Xvfb and openbox, driven through WebKitWebDriver.
import assert from "node:assert/strict";
import { readdir, readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import {
  buildDir,
  makeHome,
  pageText,
  rememberDataFolder,
  requestClose,
  saveScreenshot,
  STEP_TIMEOUT,
  visibleWindows,
  withProgram,
  waitFor,
  waitForFirstPaint,
  waitForRow,
  xdotool,
} from "./harness.mjs";
import { character } from "../e2e/pages.mjs";

const AYLA = character("ayla", "Ayla", "Hero", 200);

const isVisible = (driver) => driver.executeScript("return document.visibilityState === 'visible'");

/**
 * A home whose remembered data folder holds a data file with Ayla. The program writes the file
 * itself first (a quiet settings save after a tab switch), so it carries the program's own defaults.
 */
async function homeWithAyla(desktop) {
  const home = await makeHome();
  const dataFile = await rememberDataFolder(home);
  await withProgram(desktop, home, undefined, async ({ driver }) => {
    await waitForFirstPaint(driver, "the tabs", () =>
      driver.executeScript(`const tab = [...document.querySelectorAll("nav.main-tabs button")]
        .find((button) => button.textContent.includes("Classes") && !button.disabled);
        if (tab) tab.click();
        return !!tab;`),
    );
    await waitFor("the quiet settings save", () => readFile(dataFile, "utf8").catch(() => ""));
  });
  const data = await readJson(dataFile);
  data.characters = [AYLA];
  data.settings.tab = "Full Roster";
  await writeFile(dataFile, JSON.stringify(data));
  return home;
}

async function editLevel(driver, name, level) {
  await driver.executeScript(
    `const cell = document.querySelector('[aria-label="Edit level for ' + arguments[0] + '"]');
     cell.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
    name,
  );
  const input = await waitFor("the level editor", async () => {
    const found = await driver.findElements({ css: 'input[aria-label="Edit level"]' });
    return found[0];
  });
  await input.sendKeys("\uE009a\uE009", String(level), "\uE007"); // Ctrl+A, the level, Enter
}

async function readJson(path) {
  return JSON.parse(await readFile(path, "utf8"));
}

export const tests = [
  {
    name: "the window shows once the onboarding screen has been drawn, focused, with the page's style nonce",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await withProgram(desktop, home, undefined, async (program) => {
          const { driver } = program;
          await waitForFirstPaint(driver, "the onboarding screen", async () =>
            (await pageText(driver)).includes("Your Legion, organized."),
          );
          await waitFor("the window to be shown", () => isVisible(driver));
          assert.deepEqual(
            await waitFor("focus", async () => ((await program.invoke("window:is_focused")).value ? true : null)),
            true,
          );
          assert.equal((await visibleWindows(desktop, "^Corvanel$")).length, 1);
          assert.equal(await driver.getCurrentUrl(), "corvanel://localhost/index.html");
          assert.match(await driver.executeScript("return document.querySelector('style').nonce"), /^[0-9a-f]{32}$/);
          assert.equal(
            await driver.executeScript(
              "return [...document.styleSheets].filter((sheet) => sheet.cssRules.length === 0).length",
            ),
            0,
            "every style sheet loaded",
          );
          assert.deepEqual((await program.invoke("window:inner_size")).value, { width: 1540, height: 950 });
          assert.equal(
            await driver.executeScript("return window.isSecureContext && typeof crypto.randomUUID"),
            "function",
          );
          await saveScreenshot(driver, "onboarding");
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "the bridge refuses commands outside the grants, requests without the key, other frames and navigation away",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await withProgram(desktop, home, undefined, async (program) => {
          const { driver } = program;
          await waitForFirstPaint(driver, "the bridge", () =>
            driver.executeScript("return typeof window.corvanelHost === 'object'"),
          );
          for (const command of ["window:hide", "window:minimize", "window:set_title", "window_state:restore_state"]) {
            assert.deepEqual(await program.invoke(command), { error: `Command ${command} not allowed.` });
          }
          assert.deepEqual(await program.invoke("no_such_command"), { error: "Command no_such_command not found." });
          assert.match((await program.invoke("menu:new")).error, /not supported/);
          assert.deepEqual(await program.invoke("window:is_visible"), { value: true });

          const raw = await driver.executeAsyncScript(`const done = arguments[0];
            const post = (target, key) => target.webkit.messageHandlers.corvanelBridge
              .postMessage(JSON.stringify({ key, command: "bootstrap", args: {} }))
              .then((value) => "answered " + value, (error) => error.message);
            const frame = document.createElement("iframe");
            document.body.append(frame);
            Promise.all([post(window, "guessed"), post(frame.contentWindow, "")]).then((answers) =>
              done({ answers, frameHost: typeof frame.contentWindow.corvanelHost }));`);
          assert.deepEqual(raw.answers, [
            "Command refused: the request did not carry this window's invoke key.",
            "Command refused: the request did not carry this window's invoke key.",
          ]);
          assert.equal(raw.frameHost, "undefined");

          // Connections: the page reaches the host only through the bridge.
          const fetched = await driver.executeAsyncScript(
            "const done = arguments[0]; fetch('/index.html').then(() => done('loaded'), () => done('blocked'));",
          );
          assert.equal(fetched, "blocked");
          const images = await driver.executeAsyncScript(`const done = arguments[0];
            const load = (src) => new Promise((settle) => {
              const image = new Image();
              image.onload = () => settle(image.naturalWidth > 0 ? "loaded" : "empty");
              image.onerror = () => settle("failed");
              image.src = src;
            });
            Promise.all([load("/assets/Class Icons/ClassButton_Arch_Mage_(Fire,_Poison).png"), load("/assets/no-such-file.png"),
                         load("/../../../../etc/hostname")]).then(done);`);
          assert.deepEqual(images, ["loaded", "failed", "failed"]);

          for (const address of ["https://example.com/", "file:///etc/hostname"]) {
            // The refused navigation's policy question reaches the host before the command sent
            // after it, so once the command answers the navigation has been decided.
            const answer = await driver.executeAsyncScript(
              `const [address, done] = arguments;
               location.href = address;
               setTimeout(() => window.corvanelHost.invoke("window:is_focused", {}).then(() => done("answered"), (e) => done(e.message)));`,
              address,
            );
            assert.equal(answer, "answered", address);
            assert.equal(await driver.getCurrentUrl(), "corvanel://localhost/index.html", address);
          }
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "window operations answer in physical pixels once the window manager has applied them; the message dialog answers",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await withProgram(desktop, home, undefined, async (program) => {
          const { driver } = program;
          await waitForFirstPaint(driver, "the window to be shown", () => isVisible(driver));
          const value = async (command, args) => {
            const answer = await program.invoke(command, args);
            if ("error" in answer) throw new Error(`${command}: ${answer.error}`);
            return answer.value;
          };
          const monitor = await value("window:current_monitor");
          assert.ok(monitor.work_area.size.width > 0 && monitor.work_area.size.height > 0);
          assert.equal(monitor.scale_factor, 1);
          assert.deepEqual(await value("window:primary_monitor"), monitor);

          await value("window:set_size", { width: 1000, height: 700 });
          assert.deepEqual(await value("window:inner_size"), { width: 1000, height: 700 });
          const outer = await value("window:outer_size");
          assert.ok(outer.width >= 1000 && outer.height > 700, `the frame is counted: ${JSON.stringify(outer)}`);
          await value("window:set_position", { x: 120, y: 60 });
          assert.deepEqual(await value("window:outer_position"), { x: 120, y: 60 });

          await value("window:set_min_size", { width: 646, height: 320 });
          await value("window:set_size", { width: 646, height: 548 });
          assert.deepEqual(await value("window:inner_size"), { width: 646, height: 548 });

          await value("window:maximize");
          assert.equal(await value("window:is_maximized"), true);
          await value("window:unmaximize");
          assert.equal(await value("window:is_maximized"), false);
          await value("window:set_fullscreen", { fullscreen: true });
          assert.equal(await value("window:is_fullscreen"), true);
          await value("window:set_fullscreen", { fullscreen: false });
          assert.equal(await value("window:is_fullscreen"), false);
          assert.match(
            (await program.invoke("window:set_size", { width: "wide", height: 1 })).error,
            /invalid args `width`/,
          );

          await driver.executeScript(`window.__answer = undefined;
            window.corvanelHost.invoke("dialog:message", { message: "Switch data folders?", title: "Corvanel", kind: "warning",
              buttons: "ok_cancel" }).then((answer) => (window.__answer = answer));`);
          await waitFor("the message dialog", async () => (await visibleWindows(desktop, "^Corvanel$")).length === 2);
          await xdotool(desktop, "key", "Escape");
          assert.equal(
            await waitFor("the answer", () => driver.executeScript("return window.__answer === false")),
            true,
          );
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "a level edit is saved with sorted keys and each later edit leaves a snapshot",
    async run({ desktop }) {
      const home = await homeWithAyla(desktop);
      const dataFile = join(home.dataFolder, "corvanel.json");
      const backups = join(home.dataFolder, "backups");
      try {
        await withProgram(desktop, home, undefined, async (program) => {
          const { driver } = program;
          await waitForRow(driver, "Ayla");
          await editLevel(driver, "Ayla", 220);
          const saved = await waitFor("the first save", async () => {
            const text = await readFile(dataFile, "utf8");
            return JSON.parse(text).characters[0].level === 220 ? text : null;
          });
          assert.ok(saved.endsWith("}\n") && !saved.endsWith("\n\n"), "one trailing line feed");
          assert.deepEqual(Object.keys(JSON.parse(saved)), [
            "characters",
            "focus",
            "rankOverride",
            "schema",
            "settings",
            "version",
          ]);
          assert.match(saved, /^\{\n {2}"characters": \[\n/);
          const first = await readdir(backups);
          assert.equal(first.length, 1, "the file that was there is kept as a snapshot");

          await editLevel(driver, "Ayla", 230);
          await waitFor("the second save", async () => (await readJson(dataFile)).characters[0].level === 230);
          const second = (await readdir(backups)).sort();
          assert.equal(second.length, 2);
          assert.equal((await readJson(join(backups, second[1]))).characters[0].level, 220);
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "closing runs the close sequence, saves the placement and exits with 0; the next start restores it hidden",
    async run({ desktop }) {
      const home = await homeWithAyla(desktop);
      try {
        await withProgram(desktop, home, undefined, async (first) => {
          const { driver } = first;
          await waitForFirstPaint(driver, "the window to be shown", () => isVisible(driver));
          await waitForRow(driver, "Ayla");
          assert.deepEqual(await first.invoke("window:set_size", { width: 1200, height: 800 }), { value: null });
          await requestClose(desktop);
          assert.equal(await first.status(), 0);
        });
        const state = await readJson(join(home.appConfig, ".window-state.json"));
        assert.equal(state.main.width, 1200);
        assert.equal(state.main.height, 800);
        assert.equal(state.main.visible, true, "the close saves every part, visibility included");

        await withProgram(desktop, home, join(buildDir, "corvanel_never_shown_late"), async (second) => {
          // The size is restored with the rest of the saved state, so once it shows, so would the visibility.
          await waitForFirstPaint(second.driver, "the restored size", async () => {
            const { value } = await second.invoke("window:inner_size");
            return value?.width === 1200 && value?.height === 800;
          });
          assert.equal(await isVisible(second.driver), false, "the saved visibility is never restored");
          assert.equal((await visibleWindows(desktop, "^Corvanel$")).length, 0);
          assert.deepEqual(
            await second.driver.executeScript(
              "return [window.corvanelHost !== undefined, document.getElementById('never-shown') !== null]",
            ),
            [true, true],
          );
          assert.deepEqual((await second.invoke("window:inner_size")).value, { width: 1200, height: 800 });
          assert.equal(
            await second.driver.executeScript("return localStorage.getItem('cv.theme')"),
            "gray",
            "the page's local storage survives a restart",
          );
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "a page that never shows the window is shown after 12 seconds",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        await withProgram(desktop, home, join(buildDir, "corvanel_never_shown"), async (program) => {
          const { driver } = program;
          await waitForFirstPaint(driver, "the page", () =>
            driver.executeScript("return document.getElementById('never-shown') !== null"),
          );
          // Polled from the start, so the first visible moment also proves it was hidden before;
          // due 12 s after the program's start, then as long as any step may take.
          await waitFor("the delayed show", () => isVisible(driver), 12_000 + STEP_TIMEOUT);
          const shownAfter = Date.now() - program.started;
          assert.ok(shownAfter >= 11_000, `shown after ${shownAfter} ms`);
          assert.equal((await visibleWindows(desktop, "^Corvanel$")).length, 1);
          await saveScreenshot(driver, "delayed-show");
        });
      } finally {
        await home.remove();
      }
    },
  },
];
