import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { ClassTypeIcon } from "./ClassTypeIcon";

describe("ClassTypeIcon", () => {
  it("shows the type icon with its label as text and tooltip", () => {
    render(<ClassTypeIcon className="Wind Archer" />);
    const icon = screen.getByRole("img", { name: "Archer" });
    expect(icon).toHaveClass("class-type-icon");
    expect(icon).toHaveAttribute("src", "/assets/Class Types/ClassType_Bowman.png");
    expect(icon).toHaveAttribute("title", "Archer");
  });

  it("shows nothing for a name outside the table", () => {
    const { container } = render(<ClassTypeIcon className="" />);
    expect(container).toBeEmptyDOMElement();
  });
});
