// Refusals of data texts travel through the real bridge as errors, whatever character the parser
// stopped on, and the page shows them instead of taking them for answers.
import assert from "node:assert/strict";
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { makeHome, pageText, rememberDataFolder, waitForFirstPaint, waitForRow, withProgram } from "./harness.mjs";
import { character, dataText, plannerData } from "../e2e/pages.mjs";

const GOOD = dataText(plannerData({ characters: [character("ayla", "Ayla", "Hero", 200)] }));

// Characters of several bytes that stop the parser on their first byte, often unseen.
const STRAYS = [
  ["no-break space", "\u00A0", "<U+00A0>"],
  ["zero-width no-break space", "\uFEFF", "<U+FEFF>"],
  ["e with acute", "é", "<U+00E9>"],
  ["line separator", "\u2028", "<U+2028>"],
];

const afterValue = (shown) =>
  new RegExp(
    `^syntax error while parsing value - invalid literal; last read: '[^']*${shown.replace("+", "\\+")}'; ` +
      "expected end of input at line \\d+ column \\d+$",
  );

const backupsOf = (home) => readdir(join(home.dataFolder, "backups")).catch(() => []);
// What the page was told: the refusal's text, or the answer it took for a success.
const refusalOf = (answer) => answer.error ?? `answered ${JSON.stringify(answer)}`;

export const tests = [
  {
    name: "a save refused for a character after the value reaches the page as that refusal",
    async run({ desktop }) {
      const home = await makeHome();
      try {
        const dataFile = await rememberDataFolder(home, GOOD);
        await withProgram(desktop, home, undefined, async (program) => {
          // Once the roster shows, the page's own start has set the data folder.
          await waitForRow(program.driver, "Ayla");
          for (const [what, stray, shown] of STRAYS) {
            for (const snapshot of [true, false]) {
              const answer = await program.invoke("save_data", { json: GOOD + stray, snapshot });
              assert.match(refusalOf(answer), afterValue(shown), `${what}: ${JSON.stringify(answer)}`);
            }
          }
          assert.equal(await readFile(dataFile, "utf8"), GOOD, "nothing is stored");
          assert.deepEqual(await backupsOf(home), [], "no snapshot is made");
        });
      } finally {
        await home.remove();
      }
    },
  },
  {
    name: "a data file the page could not read is refused at start, in saves and in the banner",
    async run({ desktop }) {
      const files = [
        ...STRAYS.map(([what, stray, shown]) => [`${what} after the value`, GOOD + stray, afterValue(shown)]),
        // The parser would skip a byte-order mark; the page's parser would not.
        [
          "a byte-order mark",
          `\uFEFF${GOOD}`,
          /^syntax error while parsing value - invalid literal; last read: '<U\+FEFF>' at line 1 column 1$/,
        ],
      ];
      for (const [what, text, refusal] of files) {
        const home = await makeHome();
        try {
          const dataFile = await rememberDataFolder(home, text);
          await withProgram(desktop, home, undefined, async (program) => {
            const { driver } = program;
            // The error banner shows the host's text as it is.
            const shown = new RegExp(refusal.source.slice(1, -1));
            await waitForFirstPaint(driver, `the load error for ${what}`, async () =>
              shown.test(await pageText(driver)),
            );
            const started = await program.invoke("bootstrap");
            assert.match(refusalOf(started), refusal, what);
            const saved = await program.invoke("save_data", { json: GOOD, snapshot: true });
            assert.match(refusalOf(saved), refusal, what);
          });
          assert.equal(await readFile(dataFile, "utf8"), text, `${what}: the file stays as it was`);
          assert.deepEqual(await backupsOf(home), [], what);
        } finally {
          await home.remove();
        }
      }
    },
  },
];
