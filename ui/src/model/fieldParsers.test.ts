import { parseLevel, parsePower } from "./fieldParsers";

const LEVEL_MESSAGE = "Level must be a whole number from 1 to 300, or blank.";
const FORMAT_MESSAGE = "Use a positive number or K, M, B suffix.";
const WHOLE_MESSAGE = "Combat Power must be a nonnegative whole number.";

describe("parseLevel", () => {
  test.each([
    ["300", 300],
    ["1", 1],
    ["007", 7],
    [" 12 ", 12],
    ["", null],
    ["  \t\n", null],
  ])("%j gives %j", (text, expected) => {
    expect(parseLevel(text)).toBe(expected);
  });

  test.each(["0", "301", "12.0", "-1", "+5", "1e2", "１２", "12 3", "00000000000000000000000000000400"])(
    "%j fails",
    (text) => {
      expect(() => parseLevel(text)).toThrow(new Error(LEVEL_MESSAGE));
    },
  );
});

describe("parsePower", () => {
  test.each([
    ["1,234,567", 1_234_567],
    ["2.5m", 2_500_000],
    ["2.01M", 2_010_000],
    ["4.35M", 4_350_000],
    ["0.29K", 290],
    ["5 K", 5_000],
    ["1.5B", 999_999_999],
    ["999999999.5", 999_999_999],
    ["999,999,999", 999_999_999],
    ["1000000000", 999_999_999],
    ["1.000000001b", 999_999_999],
    ["0.999999999B", 999_999_999],
    ["0", 0],
    ["0.0", 0],
    ["1.50k", 1_500],
    [" 39 353 173 ", 39_353_173],
    ["", null],
    ["   ", null],
  ])("%j gives %j", (text, expected) => {
    expect(parsePower(text)).toBe(expected);
  });

  test.each(["12.5", "1.2345K", "0.5", "0.0000001M"])("%j is not whole", (text) => {
    expect(() => parsePower(text)).toThrow(new Error(WHOLE_MESSAGE));
  });

  test.each(["-5", ".5K", "1e6", "5.", "K", "5KK", "5 T", "+5", "0x10", "1.2.3", ",,"])("%j is malformed", (text) => {
    expect(() => parsePower(text)).toThrow(new Error(FORMAT_MESSAGE));
  });
});
