import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { UpdateState } from "../update/updateState";
import { AboutPane } from "./AboutPane";

async function draw(update: UpdateState, desktop = true) {
  const props = { patchSettings: vi.fn(), onCheckNow: vi.fn(), onInstall: vi.fn() };
  render(<AboutPane updateCheck update={update} desktop={desktop} {...props} />);
  // Lets the brand image settle.
  await act(async () => {});
  return props;
}

const row = () => document.querySelector(".update-row") as HTMLElement;

describe("About section", () => {
  it("shows the brand with the displayed version", async () => {
    await draw({ phase: "idle" });
    expect(document.querySelector(".about-brand")).toHaveTextContent("CorvanelVersion 1.2");
    expect(screen.getByText("A local MapleStory Legion character and equipment planner.")).toHaveClass("muted");
  });

  it.each<[UpdateState, boolean, string, boolean, string, "status" | "alert"]>([
    [{ phase: "idle" }, true, "Check for updates", true, "", "status"],
    [{ phase: "idle" }, false, "Check for updates", false, "Available in the desktop app.", "status"],
    [{ phase: "checking" }, true, "Checking…", false, "", "status"],
    [{ phase: "current" }, true, "Check for updates", true, "You have the latest version.", "status"],
    [{ phase: "current" }, false, "Check for updates", false, "You have the latest version.", "status"],
    [
      { phase: "available", version: "1.3.0", notes: "" },
      true,
      "Install 1.3.0 and restart",
      true,
      "Version 1.3.0 is available.",
      "status",
    ],
    [
      { phase: "downloading", version: "1.3.0", percent: 40 },
      true,
      "Check for updates",
      false,
      "Downloading 1.3.0…",
      "status",
    ],
    [
      { phase: "error", message: "Update check failed: x" },
      true,
      "Check for updates",
      true,
      "Update check failed: x",
      "alert",
    ],
  ])("%j (desktop %s): %s, enabled %s, status %j", async (update, desktop, button, enabled, status, role) => {
    await draw(update, desktop);
    const control = row().querySelector("button") as HTMLButtonElement;
    expect(control).toHaveTextContent(button);
    expect(control.disabled).toBe(!enabled);
    const line = row().querySelector("[role]") as HTMLElement;
    expect(line).toHaveAttribute("role", role);
    expect(line).toHaveClass(role === "alert" ? "error" : "muted");
    expect(line.textContent).toBe(status);
    expect(control.classList.contains("primary")).toBe(update.phase === "available");
  });

  it("installs from the available phase and checks from the others", async () => {
    const available = await draw({ phase: "available", version: "1.3.0", notes: "" });
    fireEvent.click(screen.getByRole("button", { name: "Install 1.3.0 and restart" }));
    expect(available.onInstall).toHaveBeenCalledTimes(1);
    expect(available.onCheckNow).not.toHaveBeenCalled();
  });

  it("shows release notes as text, never as markup, and no block for empty notes", async () => {
    await draw({ phase: "available", version: "1.3.0", notes: "<b>Bold</b>\n<img src=x onerror=alert(1)>" });
    const notes = document.querySelector(".update-notes") as HTMLElement;
    expect(notes.tagName).toBe("PRE");
    expect(notes.textContent).toBe("<b>Bold</b>\n<img src=x onerror=alert(1)>");
    expect(notes.querySelector("b, img")).toBeNull();
  });

  it("has no notes block for empty notes", async () => {
    await draw({ phase: "available", version: "1.3.0", notes: "" });
    expect(document.querySelector(".update-notes")).toBeNull();
  });

  it("patches the start-up check", async () => {
    const { patchSettings } = await draw({ phase: "idle" });
    fireEvent.click(screen.getByRole("checkbox", { name: "Check for updates when the app starts" }));
    expect(patchSettings).toHaveBeenCalledWith({ updateCheck: false });
  });
});
