import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SaveIndicator } from "./SaveIndicator";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const indicator = () => screen.getByRole("status");

describe("SaveIndicator", () => {
  it.each([
    ["Saved", "save-ok"],
    ["Loading…", "save-ok"],
    ["Choose a folder", "save-ok"],
    ["Save error", "save-error"],
    ["Load error", "save-error"],
  ])("shows %s as %s", (status, state) => {
    render(<SaveIndicator status={status} preview={false} />);
    expect(indicator()).toHaveClass(state);
    expect(indicator()).toHaveAttribute("aria-label", status);
    expect(indicator()).toHaveAttribute("data-state", status);
    expect(indicator()).toHaveAttribute("title", status);
  });

  it("turns busy only after 450 ms of Saving…, and a save that ends sooner never does", () => {
    const { rerender } = render(<SaveIndicator status="Saving…" preview={false} />);
    act(() => vi.advanceTimersByTime(449));
    expect(indicator()).toHaveClass("save-ok");
    rerender(<SaveIndicator status="Saved" preview={false} />);
    rerender(<SaveIndicator status="Saving…" preview={false} />);
    act(() => vi.advanceTimersByTime(449));
    expect(indicator()).toHaveClass("save-ok");
    act(() => vi.advanceTimersByTime(1));
    expect(indicator()).toHaveClass("save-busy");
    rerender(<SaveIndicator status="Saved" preview={false} />);
    expect(indicator()).toHaveClass("save-ok");
  });

  it("names the browser preview in its title", () => {
    render(<SaveIndicator status="Saved" preview />);
    expect(indicator()).toHaveAttribute("title", "Saved · Browser preview, localStorage only");
  });
});
