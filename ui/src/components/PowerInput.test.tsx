import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { editAroundComma, editFromRaw, formatPowerInput } from "../model/powerFormat";
import { PowerInput } from "./PowerInput";

describe("formatPowerInput", () => {
  it.each([
    ["12a3", "123"],
    ["1.5M", "15"],
    ["0012", "12"],
    ["007", "7"],
    ["000", "0"],
    ["abc", ""],
    ["", ""],
    ["39353173", "39,353,173"],
    ["39,353,173", "39,353,173"],
    ["999999999", "999,999,999"],
    ["1000000000", "999,999,999"],
    ["9".repeat(400), "999,999,999"],
    ["1 234", "1,234"],
  ])("turns %j into %j", (text, expected) => {
    expect(formatPowerInput(text)).toBe(expected);
  });
});

describe("caret rules", () => {
  it.each([
    ["typing 5 after 12 of 12,345", "125,345", 3, { value: "125,345", caret: 3 }],
    ["a dropped letter", "12x,345", 3, { value: "12,345", caret: 2 }],
    ["a digit that completes a group", "1234", 4, { value: "1,234", caret: 5 }],
    ["the caret at the start", "51,234", 0, { value: "51,234", caret: 0 }],
    ["a paste above the cap", "12345678901", 11, { value: "999,999,999", caret: 11 }],
  ])("after %s", (_label, raw, caret, expected) => {
    expect(editFromRaw(raw, caret)).toEqual(expected);
  });

  it.each([
    ["Backspace after the comma of 1,234", "1,234", 2, "Backspace", { value: "234", caret: 0 }],
    ["Delete before the comma of 12,345", "12,345", 2, "Delete", { value: "1,245", caret: 2 }],
    ["Backspace after a digit", "1,234", 3, "Backspace", null],
    ["Delete before a digit", "1,234", 0, "Delete", null],
    ["Delete at the end", "1,234", 5, "Delete", null],
    ["another key", "1,234", 2, "x", null],
  ])("%s", (_label, value, caret, key, expected) => {
    expect(editAroundComma(value, caret, key)).toEqual(expected);
  });
});

function Harness({ initial = "", onKeyDown }: { initial?: string; onKeyDown?: (key: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <PowerInput
      aria-label="Combat Power"
      placeholder="e.g. 39,353,173"
      value={value}
      onValueChange={setValue}
      onKeyDown={(event) => onKeyDown?.(event.key)}
    />
  );
}

describe("PowerInput", () => {
  afterEach(() => vi.restoreAllMocks());

  it("is a numeric text field that passes its attributes on", () => {
    render(<PowerInput aria-label="Edit power" className="wide" value="1,234" onValueChange={() => {}} />);
    const input = screen.getByRole("textbox", { name: "Edit power" });
    expect(input).toHaveAttribute("type", "text");
    expect(input).toHaveAttribute("inputmode", "numeric");
    expect(input.className).toBe("power-input wide");
    expect(input).toHaveValue("1,234");
  });

  it("groups the digits while the user types", async () => {
    const user = userEvent.setup();
    render(<Harness />);
    const input = screen.getByRole("textbox", { name: "Combat Power" });
    await user.type(input, "39353173");
    expect(input).toHaveValue("39,353,173");
    expect(input).toHaveProperty("selectionStart", 10);
  });

  it.each([
    ["typing 5 after the first two digits", "12,345", [2, 2], "5", "125,345", 3],
    ["a letter, which is dropped", "12,345", [2, 2], "k", "12,345", 2],
    ["Backspace right after a comma", "1,234", [2, 2], "{Backspace}", "234", 0],
    ["Delete right before a comma", "12,345", [2, 2], "{Delete}", "1,245", 2],
    ["Backspace over a selection, left to the browser", "1,234", [1, 5], "{Backspace}", "1", 1],
  ])("edits and places the caret for %s", async (_label, initial, [start, end], keys, expected, caret) => {
    // An unchanged value re-renders nothing, so its caret is placed on the next frame.
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => frames.push(callback));
    const user = userEvent.setup();
    render(<Harness initial={initial as string} />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    await user.click(input);
    input.setSelectionRange(start, end);
    await user.keyboard(keys as string);
    act(() => frames.forEach((frame) => frame(0)));
    expect(input).toHaveValue(expected);
    expect(input.selectionStart).toBe(caret);
  });

  it("always hands the key to the caller's handler afterwards", () => {
    const keys: string[] = [];
    render(<Harness initial="1,234" onKeyDown={(key) => keys.push(key)} />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    input.focus();
    input.setSelectionRange(2, 2);
    fireEvent.keyDown(input, { key: "Backspace" });
    fireEvent.keyDown(input, { key: "Enter" });
    fireEvent.keyDown(input, { key: "Escape" });
    expect(keys).toEqual(["Backspace", "Enter", "Escape"]);
  });
});
