// The host's own failure texts, as the host build writes them, through the rules that read them:
// a text renamed on either side so that it reads differently fails here.
import { existsSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { newCharacter } from "../model/plannerData";
import { refreshPortraits } from "../portraits/portraitRefresh";
import { FAILED_PREFIX, UNREACHABLE_TEXT, updateErrorMessage, VERIFY_FAILED_TEXT } from "../update/updateErrorMessage";
import { HostError } from "./bridge";

interface HostTexts {
  refresh: { text: string; stops: boolean }[];
  update: { text: string; readsAs: "verification" | "network" | "other" }[];
}

// Written by the host build (tests/bridge/write_matched_texts.cpp), which scripts/test runs first;
// CORVANEL_BUILD_DIR names another build folder, as for the end-to-end suites.
const FIXTURE = resolve(process.env.CORVANEL_BUILD_DIR ?? resolve(__dirname, "../../../build"), "matched_texts.json");

function hostTexts(): HostTexts {
  if (!existsSync(FIXTURE)) {
    throw new Error(`${FIXTURE} is missing: build the host first (scripts/build), which writes the host's texts there`);
  }
  return JSON.parse(readFileSync(FIXTURE, "utf8")) as HostTexts;
}

const texts = hostTexts();

describe("the host's texts in a portrait refresh run", () => {
  it.each(texts.refresh.map((entry) => [entry.text, entry.stops] as const))(
    "%j stops the run: %s",
    async (text, stops) => {
      const { result } = await refreshPortraits(
        [newCharacter("Ayla", "Hero", 200), newCharacter("Brin", "Hero", 200)],
        () => Promise.reject(new HostError(text)),
        { cancelled: () => false, progress: () => {} },
      );
      if (stops) {
        expect(result.stopped).toBe(text);
        expect(result.failed).toEqual([]);
      } else {
        expect(result.stopped).toBe("");
        expect(result.failed).toEqual([
          { name: "Ayla", error: text },
          { name: "Brin", error: text },
        ]);
      }
    },
  );
});

describe("the updater's texts in the update client", () => {
  const shown = {
    verification: () => VERIFY_FAILED_TEXT,
    network: () => UNREACHABLE_TEXT,
    other: (text: string) => FAILED_PREFIX + text,
  };
  it.each(texts.update.map((entry) => [entry.text, entry.readsAs] as const))("%j reads as %s", (text, readsAs) => {
    expect(updateErrorMessage(new HostError(text))).toBe(shown[readsAs](text));
  });
});

it("the host wrote texts of every kind", () => {
  expect(new Set(texts.refresh.map((entry) => entry.stops))).toEqual(new Set([true, false]));
  expect(new Set(texts.update.map((entry) => entry.readsAs))).toEqual(new Set(["verification", "network", "other"]));
});
