import { describe, expect, it } from "vitest";
import { HostError } from "./bridge";
import { errorText } from "./errorText";

describe("errorText", () => {
  it.each([
    ["a host failure", new HostError("Choose a data folder first"), "Choose a data folder first"],
    ["an error raised here", new Error("Unsupported or malformed data file."), "Error: Unsupported or malformed data file."],
    ["a parser error", new SyntaxError("Unexpected token"), "SyntaxError: Unexpected token"],
    ["plain text", "Disk full", "Disk full"],
  ])("shows %s", (_label, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});
