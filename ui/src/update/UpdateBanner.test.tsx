import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { UpdateBanner } from "./UpdateBanner";
import type { UpdateState } from "./updateState";

function draw(update: UpdateState, dismissed = false) {
  const onInstall = vi.fn();
  const onLater = vi.fn();
  const { container } = render(
    <UpdateBanner update={update} dismissed={dismissed} onInstall={onInstall} onLater={onLater} />,
  );
  return { container, onInstall, onLater };
}

describe("UpdateBanner", () => {
  it.each<[UpdateState, string]>([
    [{ phase: "available", version: "1.3.0", notes: "x" }, "Corvanel 1.3.0 is available.Install and restartLater"],
    [{ phase: "downloading", version: "1.3.0", percent: null }, "Downloading Corvanel 1.3.0…"],
    [{ phase: "downloading", version: "1.3.0", percent: 0 }, "Downloading Corvanel 1.3.0 · 0%"],
    [{ phase: "downloading", version: "1.3.0", percent: 67 }, "Downloading Corvanel 1.3.0 · 67%"],
  ])("reads %j as %s", (update, text) => {
    draw(update);
    expect(screen.getByRole("status")).toHaveTextContent(text, { normalizeWhitespace: false });
    expect(screen.getByRole("status")).toHaveClass("update-banner");
  });

  it.each<UpdateState>([
    { phase: "idle" },
    { phase: "checking" },
    { phase: "current" },
    { phase: "error", message: "Update check failed: x" },
  ])("is absent in the phase $phase", (update) => {
    expect(draw(update).container).toBeEmptyDOMElement();
  });

  it("is absent after Later, whatever the phase", () => {
    expect(draw({ phase: "downloading", version: "1.3.0", percent: 5 }, true).container).toBeEmptyDOMElement();
  });

  it("installs or dismisses", () => {
    const { onInstall, onLater } = draw({ phase: "available", version: "1.3.0", notes: "" });
    fireEvent.click(screen.getByRole("button", { name: "Install and restart" }));
    fireEvent.click(screen.getByRole("button", { name: "Later" }));
    expect(onInstall).toHaveBeenCalledTimes(1);
    expect(onLater).toHaveBeenCalledTimes(1);
  });
});
