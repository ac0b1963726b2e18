import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PowerInput } from "./PowerInput";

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
