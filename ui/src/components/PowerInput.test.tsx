import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { editAroundComma, editFromRaw, formatPowerInput } from "./powerFormat";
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

  it("keeps the caret after a digit typed in the middle", async () => {
    const user = userEvent.setup();
    render(<Harness initial="12,345" />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    await user.click(input);
    input.setSelectionRange(2, 2);
    await user.keyboard("5");
    expect(input).toHaveValue("125,345");
    expect(input.selectionStart).toBe(3);
  });

  it("leaves value and caret in place when a letter is dropped", async () => {
    const user = userEvent.setup();
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => {
      frames.push(callback);
      return frames.length;
    });
    render(<Harness initial="12,345" />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    await user.click(input);
    input.setSelectionRange(2, 2);
    await user.keyboard("k");
    expect(input).toHaveValue("12,345");
    act(() => frames.forEach((frame) => frame(0)));
    expect(input.selectionStart).toBe(2);
  });

  it.each([
    ["Backspace", "1,234", 2, "234", 0],
    ["Delete", "12,345", 2, "1,245", 2],
  ])("%s next to a comma removes the digit beyond it", async (key, initial, caret, expected, caretAfter) => {
    const user = userEvent.setup();
    render(<Harness initial={initial} />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    await user.click(input);
    input.setSelectionRange(caret, caret);
    await user.keyboard(`{${key}}`);
    expect(input).toHaveValue(expected);
    expect(input.selectionStart).toBe(caretAfter);
  });

  it("leaves Backspace over a selection to the browser", async () => {
    const user = userEvent.setup();
    render(<Harness initial="1,234" />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    await user.click(input);
    input.setSelectionRange(1, 5);
    await user.keyboard("{Backspace}");
    expect(input).toHaveValue("1");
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
