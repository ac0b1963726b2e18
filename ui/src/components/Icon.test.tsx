import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { Icon } from "./Icon";
import { ICON_PATHS, type IconName } from "./iconPaths";
import { ToolButton } from "./ToolButton";

const NAMES = [
  "undo",
  "redo",
  "settings",
  "search",
  "filter",
  "sort",
  "add",
  "import",
  "armor",
  "roster",
  "focus",
  "classes",
  "star",
  "unstar",
  "pencil",
  "target",
  "untarget",
  "up",
  "down",
  "saved",
  "saving",
  "warning",
  "close",
  "paste",
  "file",
  "download",
  "refreshCharacter",
  "stop",
  "compact",
  "expand",
  "refresh",
  "order",
];

describe("ICON_PATHS", () => {
  it("holds exactly the 32 icon names", () => {
    expect(Object.keys(ICON_PATHS).sort()).toEqual([...NAMES].sort());
  });

  it.each(NAMES)("draws %s as one path that starts with a move and stays in the 24 by 26 box", (name) => {
    const d = ICON_PATHS[name as IconName];
    expect(d).toMatch(/^M[0-9.\s,\-MLHVCSQTAZmlhvcsqtaz]+$/);
    // Absolute coordinates only appear after M, L, H, V and in point lists; none may leave the box.
    const absolute = d.split(/(?=[a-zA-Z])/).filter((segment) => /^[MLHV]/.test(segment));
    for (const segment of absolute) {
      const numbers = segment
        .slice(1)
        .trim()
        .split(/[\s,]+|(?=-)/)
        .filter(Boolean)
        .map(Number);
      for (const value of numbers) {
        expect(value).toBeGreaterThanOrEqual(0);
        expect(value).toBeLessThanOrEqual(26);
      }
    }
  });
});

describe("Icon", () => {
  it("is a decorative stroked SVG in the current colour", () => {
    const { container } = render(<Icon name="settings" />);
    const svg = container.querySelector("svg")!;
    expect(svg).toHaveAttribute("viewBox", "0 0 24 26");
    expect(svg).toHaveAttribute("width", "19");
    expect(svg).toHaveAttribute("height", "19");
    expect(svg).toHaveAttribute("fill", "none");
    expect(svg).toHaveAttribute("stroke", "currentColor");
    expect(svg).toHaveAttribute("stroke-width", "1.7");
    expect(svg).toHaveAttribute("stroke-linecap", "round");
    expect(svg).toHaveAttribute("stroke-linejoin", "round");
    expect(svg).toHaveAttribute("aria-hidden", "true");
    expect(svg.querySelectorAll("path")).toHaveLength(1);
    expect(svg.querySelector("path")).toHaveAttribute("d", ICON_PATHS.settings);
  });
});

describe("ToolButton", () => {
  it("is a labelled icon button that passes other attributes on", async () => {
    const onClick = vi.fn();
    render(<ToolButton icon="undo" label="Undo" className="primary" disabled={false} onClick={onClick} />);
    const button = screen.getByRole("button", { name: "Undo" });
    expect(button).toHaveAttribute("type", "button");
    expect(button).toHaveAttribute("title", "Undo");
    expect(button.className).toBe("tool-icon primary");
    expect(button.querySelector("path")).toHaveAttribute("d", ICON_PATHS.undo);
    await userEvent.click(button);
    expect(onClick).toHaveBeenCalledTimes(1);
  });

  it("marks the active state", () => {
    render(<ToolButton icon="search" label="Search characters" active />);
    expect(screen.getByRole("button", { name: "Search characters" }).className).toBe("tool-icon active");
  });
});
