import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { newCharacter, PORTRAIT_CARD_DEFAULTS } from "../model/plannerData";
import { PortraitPreviewCard } from "./PortraitPreviewCard";

describe("PortraitPreviewCard", () => {
  it("shows its parts in order and stands beside the anchor before it is painted", () => {
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue({ width: 200, height: 300 } as DOMRect);
    Object.assign(window, { innerWidth: 1000, innerHeight: 800 });
    const character = { ...newCharacter("Ayla", "Hero", 250), power: 39353173 };
    render(
      <PortraitPreviewCard
        character={character}
        card={PORTRAIT_CARD_DEFAULTS}
        anchor={{ x: 100, top: 100, bottom: 130, below: 4, above: 4 }}
      />,
    );
    const card = screen.getByTestId("portrait-preview");
    expect(card.parentElement).toBe(document.body);
    expect(card).toHaveClass("hover-card", "portrait-preview");
    expect(card.style.left).toBe("100px");
    expect(card.style.top).toBe("134px");
    expect(card.style.visibility).toBe("visible");
    expect(card).toHaveTextContent("Ayla·Hero");
    expect(screen.getByText("Level: 250 · CP: 39,353,173")).toHaveClass("preview-stats");
    // No portrait: only the class type icon and the class artwork are images.
    expect(
      screen.getAllByRole("img").map((image) => image.getAttribute("alt") ?? image.getAttribute("aria-label")),
    ).toEqual(["Warrior", "Hero"]);
    vi.restoreAllMocks();
  });

  it("shows the type icon alone without a separator", () => {
    const off = {
      ...PORTRAIT_CARD_DEFAULTS,
      portrait: false,
      name: false,
      className: false,
      classImage: false,
      level: false,
      power: false,
    };
    render(
      <PortraitPreviewCard
        character={newCharacter("Ayla", "Hero")}
        card={off}
        anchor={{ x: 0, top: 0, bottom: 0, below: 0, above: 0 }}
      />,
    );
    expect(screen.getByTestId("portrait-preview").querySelector(".preview-sep")).toBeNull();
    expect(screen.getByRole("img", { name: "Warrior" })).toBeInTheDocument();
  });
});
