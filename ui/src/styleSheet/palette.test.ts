import { readFileSync, readdirSync } from "node:fs";
import { resolve } from "node:path";

const stylesDir = resolve(__dirname, "../../assets/styles") + "/";
const baseCss = readFileSync(stylesDir + "base.css", "utf8");

function block(selector: string): Map<string, string> {
  const start = baseCss.indexOf(selector + " {");
  expect(start, `block ${selector}`).toBeGreaterThanOrEqual(0);
  const body = baseCss.slice(start, baseCss.indexOf("}", start));
  const vars = new Map<string, string>();
  for (const [, name, value] of body.matchAll(/(--ui-[0-9a-z]+):\s*([^;]+);/g)) {
    expect(vars.has(name), `${name} defined twice in ${selector}`).toBe(false);
    vars.set(name, value.trim());
  }
  return vars;
}

const navy = block(':root[data-theme="navy"]');
const gray = block(":root");

describe("palettes", () => {
  it("define the same 89 variables in both themes", () => {
    expect(navy.size).toBe(89);
    expect([...gray.keys()].sort()).toEqual([...navy.keys()].sort());
  });

  it("name every variable after its navy colour", () => {
    for (const [name, value] of navy) {
      expect(name).toMatch(/^--ui-([0-9a-f]{6}|[0-9a-f]{8})$/);
      expect(value).toBe("#" + name.slice("--ui-".length));
    }
  });

  it("give each gray counterpart the navy colour's alpha", () => {
    const withAlpha = [...navy.keys()].filter((name) => name.length === "--ui-".length + 8).sort();
    expect(withAlpha).toEqual([
      "--ui-050b15b8",
      "--ui-080e1833",
      "--ui-080e1866",
      "--ui-2b3e5d88",
      "--ui-75869e65",
      "--ui-b4c8e58c",
    ]);
    for (const [name, value] of gray) {
      const navyValue = navy.get(name) ?? "";
      expect(value).toMatch(/^#[0-9a-f]+$/);
      expect(value.length, name).toBe(navyValue.length);
      expect(value.slice(7), name).toBe(navyValue.slice(7));
    }
  });

  it("leave no palette variable undefined anywhere in the sheet", () => {
    for (const file of readdirSync(stylesDir)) {
      const css = readFileSync(stylesDir + file, "utf8");
      for (const [, name] of css.matchAll(/var\(\s*(--ui-[0-9a-z]+)/g)) {
        expect(navy.has(name), `${file} uses ${name}`).toBe(true);
      }
    }
  });
});

describe("theme resolution", () => {
  beforeAll(() => {
    const style = document.createElement("style");
    style.textContent = baseCss;
    document.head.append(style);
  });

  afterEach(() => document.documentElement.removeAttribute("data-theme"));

  it.each([
    [null, "#202021"],
    ["gray", "#202021"],
    ["sepia", "#202021"],
    ["navy", "#111722"],
  ])("data-theme %s gives the page background %s", (theme, background) => {
    if (theme !== null) document.documentElement.setAttribute("data-theme", theme);
    const style = getComputedStyle(document.documentElement);
    expect(style.getPropertyValue("--ui-111722").trim()).toBe(background);
  });
});
