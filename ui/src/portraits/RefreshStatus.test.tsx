import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { emptyRefreshResult, type RefreshState } from "./portraitRefresh";
import { RefreshStatus, SUMMARY_SHOWN_MS } from "./RefreshStatus";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("RefreshStatus", () => {
  it.each([
    [{ phase: "running", done: 0, total: 0, name: "", stopping: false }, "Refreshing…"],
    [{ phase: "running", done: 1, total: 3, name: "Bren", stopping: false }, "Refreshing 2 / 3 · Bren"],
    [{ phase: "running", done: 3, total: 3, name: "", stopping: false }, "Refreshing 3 / 3"],
    [{ phase: "running", done: 1, total: 3, name: "Bren", stopping: true }, "Stopping…"],
  ] as [RefreshState, string][])("shows a running run as %j", (status, text) => {
    render(<RefreshStatus status={status} onDismiss={() => {}} />);
    expect(screen.getByText(text)).toHaveAttribute("aria-live", "polite");
  });

  it("dismisses a summary after 10 seconds and restarts for a new one", () => {
    const onDismiss = vi.fn();
    const first: RefreshState = { phase: "done", result: { ...emptyRefreshResult(""), notFound: ["x_y"] } };
    const { rerender } = render(<RefreshStatus status={first} onDismiss={onDismiss} />);
    const shown = screen.getByText("Updated 0 · Unchanged 0 · Skipped 0 · Not found 1");
    expect(shown).toHaveClass("refresh-status", "done");
    expect(shown).toHaveAttribute("title", "Not found: x_y");
    act(() => vi.advanceTimersByTime(SUMMARY_SHOWN_MS - 1000));
    rerender(
      <RefreshStatus status={{ phase: "done", result: emptyRefreshResult("Cancelled.") }} onDismiss={onDismiss} />,
    );
    act(() => vi.advanceTimersByTime(SUMMARY_SHOWN_MS - 1));
    expect(onDismiss).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onDismiss).toHaveBeenCalledTimes(1);
  });

  it("keeps an error summary until clicked, with the details in its tooltip", () => {
    const onDismiss = vi.fn();
    const result = {
      ...emptyRefreshResult("Rankings unavailable: HTTP 503"),
      failed: [{ name: "A", error: "Portrait download was interrupted" }],
    };
    render(<RefreshStatus status={{ phase: "done", result }} onDismiss={onDismiss} />);
    const button = screen.getByRole("button", { name: "Refresh stopped: Rankings unavailable: HTTP 503" });
    expect(button).toHaveAttribute("title", "A: Portrait download was interrupted\n\nClick to dismiss");
    expect(button).toHaveAttribute("aria-live", "assertive");
    act(() => vi.advanceTimersByTime(SUMMARY_SHOWN_MS * 2));
    expect(onDismiss).not.toHaveBeenCalled();
    fireEvent.click(button);
    expect(onDismiss).toHaveBeenCalledTimes(1);
  });
});
