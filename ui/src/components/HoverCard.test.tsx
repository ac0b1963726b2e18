import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HoverCard } from "./HoverCard";
import { hoverCardPosition } from "./hoverCardPosition";

describe("hoverCardPosition", () => {
  it.each([
    ["below the anchor", { left: 100, bottom: 50 }, { width: 1200, height: 800 }, { left: 100, top: 56 }],
    [
      "pulled in from the right and bottom",
      { left: 1000, bottom: 700 },
      { width: 1200, height: 800 },
      { left: 870, top: 500 },
    ],
    ["never past the top-left margin", { left: -40, bottom: -20 }, { width: 1200, height: 800 }, { left: 8, top: 8 }],
    [
      "at the margin in a window smaller than the card",
      { left: 100, bottom: 100 },
      { width: 200, height: 150 },
      { left: 8, top: 8 },
    ],
  ])("places the card %s", (_label, anchor, viewport, expected) => {
    expect(hoverCardPosition(anchor, viewport)).toEqual(expected);
  });
});

describe("HoverCard", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function renderCard(delay?: number) {
    const view = render(
      <HoverCard delay={delay} content={<b>Kain</b>}>
        <img alt="Kain artwork" />
      </HoverCard>,
    );
    const anchor = screen.getByAltText("Kain artwork").parentElement!;
    vi.spyOn(anchor, "getBoundingClientRect").mockReturnValue(new DOMRect(40, 20, 30, 30));
    return { ...view, anchor };
  }

  it("shows the card after the delay, placed in the body under the anchor", () => {
    const { anchor } = renderCard(500);
    expect(anchor).toHaveClass("hover-anchor");
    fireEvent.mouseEnter(anchor);
    act(() => vi.advanceTimersByTime(499));
    expect(screen.queryByText("Kain")).not.toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    const card = screen.getByText("Kain").parentElement!;
    expect(card).toHaveClass("hover-card");
    expect(card.parentElement).toBe(document.body);
    expect(card.style.left).toBe("40px");
    expect(card.style.top).toBe("56px");
  });

  it.each(["mouseLeave", "mouseDown"] as const)("cancels a pending card and removes a shown one on %s", (type) => {
    const { anchor } = renderCard(300);
    fireEvent.mouseEnter(anchor);
    fireEvent[type](anchor);
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.queryByText("Kain")).not.toBeInTheDocument();

    fireEvent.mouseEnter(anchor);
    act(() => vi.advanceTimersByTime(300));
    expect(screen.getByText("Kain")).toBeInTheDocument();
    fireEvent[type](anchor);
    expect(screen.queryByText("Kain")).not.toBeInTheDocument();
  });

  it("cancels its timer when unmounted", () => {
    const { anchor, unmount } = renderCard(300);
    fireEvent.mouseEnter(anchor);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("opens at once without a delay", () => {
    const { anchor } = renderCard();
    fireEvent.mouseEnter(anchor);
    act(() => vi.advanceTimersByTime(0));
    expect(screen.getByText("Kain")).toBeInTheDocument();
  });
});
