import { formatPower } from "./formatPower";

it("formats Combat Power with en-US grouping and a dash for none", () => {
  expect(formatPower(39353173)).toBe("39,353,173");
  expect(formatPower(0)).toBe("0");
  expect(formatPower(null)).toBe("—");
});
