import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { APP_VERSION } from "../config/appVersion";
import { displayVersion } from "./displayVersion";

describe("displayVersion", () => {
  it.each([
    ["1.2.0", "1.2"],
    ["1.2.3", "1.2.3"],
    ["1.10.0", "1.10"],
    ["2.0.10", "2.0.10"],
    ["2", "2.0"],
    ["2.1", "2.1"],
    ["3..4", "3.0.4"],
  ])("writes %s as %s", (version, shown) => {
    expect(displayVersion(version)).toBe(shown);
  });

  it("shows the version the package carries", () => {
    const packageJson = JSON.parse(readFileSync(resolve(__dirname, "../../package.json"), "utf8")) as {
      version: string;
    };
    expect(APP_VERSION).toBe(packageJson.version);
    expect(displayVersion(APP_VERSION)).toBe("1.2");
  });
});
