import { readFileSync, readdirSync } from "node:fs";
import { resolve } from "node:path";

// WebKitGTK renders the desktop window, so every file of the sheet must keep to
// what it understands; Chromium alone would hide these mistakes.
const stylesDir = resolve(__dirname, "../../assets/styles");
const sheets = readdirSync(stylesDir).map((file) => ({
  file,
  css: readFileSync(resolve(stylesDir, file), "utf8").replace(/\/\*[\s\S]*?\*\//g, ""),
}));

function declarationBlocks(css: string): string[] {
  return [...css.matchAll(/\{([^{}]*)\}/g)].map((match) => match[1]);
}

describe("WebKit traps in the style sheet", () => {
  it.each(sheets)("$file pairs every user-select with -webkit-user-select", ({ css }) => {
    for (const block of declarationBlocks(css)) {
      for (const [, value] of block.matchAll(/(?<![-\w])user-select\s*:\s*([^;]+)/g)) {
        expect(block, "WebKitGTK only knows the prefixed form").toMatch(
          new RegExp(`-webkit-user-select\\s*:\\s*${value.trim()}`),
        );
      }
    }
  });

  it.each(sheets)("$file leaves the scroll bar drawing to ::-webkit-scrollbar", ({ css }) => {
    // Either property switches off the ::-webkit-scrollbar rules in Chromium-based views.
    expect(css).not.toMatch(/(?<![-\w])scrollbar-(width|color)\s*:/);
  });

  it.each(sheets)("$file stripes table rows by class, never by position", ({ css }) => {
    // A positional rule on rows makes the engine restyle every later row each time a re-sort moves one.
    expect(css).not.toMatch(/\btr[^{},]*:nth-(child|of-type|last-child|last-of-type)\(/);
  });

  it("styles WebKit's scroll bars as classic 12px bars", () => {
    const base = sheets.find((sheet) => sheet.file === "base.css")?.css ?? "";
    expect(base).toMatch(/::-webkit-scrollbar\s*\{[^}]*width:\s*12px[^}]*height:\s*12px/);
    expect(base).toMatch(/::-webkit-scrollbar-thumb\s*\{/);
  });
});
