import { describe, expect, it } from "vitest";
import { downloadPercent } from "./downloadPercent";

describe("downloadPercent", () => {
  it.each([
    [512, 1024, 50],
    [1, 3, 33],
    [2, 3, 67],
    [1, 8, 13],
    // 28.5 exactly, which the floating-point quotient puts just below.
    [57, 200, 29],
    [0, 1024, 0],
    [1024, 1024, 100],
    [5000, 1024, 100],
    [10, 0, null],
  ])("%i of %i bytes gives %s", (received, total, percent) => {
    expect(downloadPercent(received, total)).toBe(percent);
  });
});
