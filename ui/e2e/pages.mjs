// Page helpers shared by the end-to-end test files: the browser preview's storage and the shell's landmarks.
import { readFileSync } from "node:fs";

const CURRENT_FIXTURE = JSON.parse(readFileSync(new URL("../src/model/fixtures/v1.2.json", import.meta.url), "utf8"));
export const PREVIEW_DATA_KEY = "corvanel-preview";
export const THEME_KEY = "cv.theme";

/**
 * Opens the app with the given entries already in its local storage. They are
 * written before the page's own script runs, on the first load of the tab only,
 * so a later reload sees what the app itself stored.
 */
export async function openWithStorage(page, url, entries) {
  await page.addInitScript((pairs) => {
    if (sessionStorage.getItem("e2e-seeded") !== null) return;
    sessionStorage.setItem("e2e-seeded", "1");
    for (const [key, value] of pairs) localStorage.setItem(key, value);
  }, Object.entries(entries));
  await page.goto(url);
}

export const saveStatus = (page) => page.locator(".header-actions [role=status]").getAttribute("data-state");

export async function waitForStatus(page, status) {
  await page.waitForSelector(`.header-actions [role=status][data-state="${status}"]`);
}

export const storedData = (page) =>
  page.evaluate((key) => {
    const text = localStorage.getItem(key);
    return text === null ? null : JSON.parse(text);
  }, PREVIEW_DATA_KEY);

/** A data file in the text form, as the preview stores it. */
export function dataText(data) {
  return JSON.stringify(data, null, 2) + "\n";
}

/**
 * A valid current data file with the given roster; its settings start from the
 * model's hand-written "v1.2" fixture, with the view reset to the plain roster.
 */
export function plannerData({ characters = [], focus = [], settings = {} } = {}) {
  return {
    schema: 1,
    version: "v1.2",
    characters,
    focus,
    rankOverride: null,
    settings: {
      ...CURRENT_FIXTURE.settings,
      tab: "Full Roster",
      search: "",
      classFilter: "",
      scroll: {},
      equipmentTabs: [],
      equipmentActive: "",
      compact: false,
      normalWindow: null,
      theme: "gray",
      ...settings,
    },
  };
}

export function character(id, name, className, level) {
  return {
    id,
    name,
    className,
    level,
    goalLevel: null,
    power: null,
    portrait: "",
    portraitSource: "",
    job5: false,
    job6: false,
    equipment: {},
  };
}
