import { describe, expect, it } from "vitest";
import { HostError } from "./bridge";
import { errorText, plainErrorText } from "./errorText";

describe("errorText", () => {
  it.each([
    ["a host failure", new HostError("Choose a data folder first"), "Choose a data folder first"],
    [
      "an error raised here",
      new Error("Unsupported or malformed data file."),
      "Error: Unsupported or malformed data file.",
    ],
    ["a parser error", new SyntaxError("Unexpected token"), "SyntaxError: Unexpected token"],
    ["plain text", "Disk full", "Disk full"],
  ])("shows %s", (_label, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});

describe("plainErrorText", () => {
  it.each([
    ["an error raised here", new Error("Image exceeds 10 MB."), "Image exceeds 10 MB."],
    ["a host text", new HostError("Copy a single image file"), "Copy a single image file"],
    ["only one prefix", new HostError("Error: Error: twice"), "Error: twice"],
  ])("drops the prefix of %s", (_label, failure, text) => {
    expect(plainErrorText(failure)).toBe(text);
  });
});
