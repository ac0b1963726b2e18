// The compact window in the real program: the switch shows the cards at the compact size, and the
// full view comes back at the size it left.
import assert from "node:assert/strict";
import { makeHome, rememberDataFolder, settleFrames, waitFor, waitForFirstPaint, withProgram } from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

// From the compact layout: 2 × 300 px cards, a 10 px gap, 12 px padding, the 12 px scroll bar;
// 46 px of header and 4 rows of 112 px.
const COMPACT_SIZE = { width: 646, height: 548 };
const NORMAL_SIZE = { width: 1200, height: 800 };

async function homeWithFocus() {
  const home = await makeHome();
  const characters = [
    { ...character("ayla", "Ayla", "Hero", 249), goalLevel: 250 },
    character("bren", "Bren", "Bishop", 230),
    character("cato", "Cato", "Aran", 150),
  ];
  await rememberDataFolder(home, dataText(plannerData({ characters, focus: ["ayla", "bren"] })));
  return home;
}

const clickButton = (driver, label) =>
  driver.executeScript(
    `const button = document.querySelector('button[aria-label="' + arguments[0] + '"]');
     if (button && !button.disabled) button.click();
     return !!button && !button.disabled;`,
    label,
  );

export const tests = [
  {
    name: "the compact switch shows the cards at the compact size and the full view comes back at its size",
    async run({ desktop }) {
      const home = await homeWithFocus();
      try {
        await withProgram(desktop, home, undefined, async (program) => {
          const { driver } = program;
          const value = async (command, args) => {
            const answer = await program.invoke(command, args);
            if ("error" in answer) throw new Error(`${command}: ${answer.error}`);
            return answer.value;
          };
          const innerIs = (size) => async () => {
            const inner = await value("window:inner_size");
            return inner.width === size.width && inner.height === size.height;
          };
          await waitForFirstPaint(driver, "the roster", () =>
            driver.executeScript("return !!document.querySelector('.roster tbody tr')"),
          );
          await value("window:set_size", NORMAL_SIZE);
          await waitFor("the normal size", innerIs(NORMAL_SIZE));

          await waitFor("the compact button", () => clickButton(driver, "Compact focus view"));
          await waitFor("the compact window", innerIs(COMPACT_SIZE));
          await waitFor("the cards", () =>
            driver.executeScript("return document.querySelectorAll('.compact-card').length === 2"),
          );
          await settleFrames(driver);
          const layout = await driver.executeScript(`const view = document.querySelector(".compact-view");
            const cards = [...document.querySelectorAll(".compact-card")].map((card) => card.getBoundingClientRect());
            return { viewport: window.innerWidth, scrollWidth: view.scrollWidth, clientWidth: view.clientWidth,
              cards: cards.map((r) => [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)]) };`);
          assert.equal(layout.viewport, COMPACT_SIZE.width);
          assert.ok(layout.scrollWidth <= layout.clientWidth, `no sideways scrolling: ${JSON.stringify(layout)}`);
          // Two cards side by side on the first row, each of the layout's size, the gap between them.
          const [first, second] = layout.cards;
          assert.deepEqual([first[2], first[3], second[2], second[3]], [300, 112, 300, 112]);
          assert.equal(first[1], second[1]);
          assert.equal(second[0] - (first[0] + 300), 10);

          await clickButton(driver, "Back to full view");
          await waitFor("the normal size again", innerIs(NORMAL_SIZE));
          await waitFor("the full view", () =>
            driver.executeScript("return !!document.querySelector('.roster tbody tr')"),
          );
        });
      } finally {
        await home.remove();
      }
    },
  },
];
