import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { Modal } from "../components/Modal";
import { PixelField } from "./PixelField";

function draw(value = 44) {
  const onCommit = vi.fn();
  const onClose = vi.fn();
  const view = render(
    <Modal title="Settings" onClose={onClose}>
      <PixelField label="Header height" kind="header" value={value} onCommit={onCommit} />
    </Modal>,
  );
  const input = screen.getByRole("textbox", { name: "Header height" });
  const redraw = (next: number) =>
    view.rerender(
      <Modal title="Settings" onClose={onClose}>
        <PixelField label="Header height" kind="header" value={next} onCommit={onCommit} />
      </Modal>,
    );
  return { input, onCommit, onClose, redraw };
}

describe("PixelField", () => {
  it("is a labelled numeric field of three characters with its range as tool tip", () => {
    const { input } = draw();
    expect(input).toHaveValue("44");
    expect(input).toHaveAttribute("inputmode", "numeric");
    expect(input).toHaveAttribute("maxlength", "3");
    expect(input.closest("label")).toHaveAttribute("title", "30–80 px");
    expect(input.closest(".px-field")).toHaveTextContent("px");
  });

  it("commits the clamped number on leaving: 7 becomes 30", () => {
    const { input, onCommit } = draw();
    fireEvent.change(input, { target: { value: "7" } });
    fireEvent.blur(input);
    expect(input).toHaveValue("30");
    expect(onCommit).toHaveBeenCalledWith(30);
  });

  it("commits on Enter and suppresses its default", () => {
    const { input, onCommit } = draw();
    fireEvent.change(input, { target: { value: "60" } });
    expect(fireEvent.keyDown(input, { key: "Enter" })).toBe(false);
    expect(onCommit).toHaveBeenCalledWith(60);
  });

  it("drops letters while typing and commits nothing for them", () => {
    const { input, onCommit } = draw();
    fireEvent.change(input, { target: { value: "ab" } });
    expect(input).toHaveValue("");
    fireEvent.blur(input);
    expect(input).toHaveValue("44");
    expect(onCommit).not.toHaveBeenCalled();
  });

  it("restores the stored value on Escape and keeps the dialog open", () => {
    const { input, onCommit, onClose } = draw();
    fireEvent.change(input, { target: { value: "70" } });
    fireEvent.keyDown(input, { key: "Escape" });
    expect(input).toHaveValue("44");
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.blur(input);
    expect(onCommit).not.toHaveBeenCalled();
  });

  it("follows the stored value when it changes from outside", () => {
    const { input, redraw } = draw(60);
    redraw(44);
    expect(input).toHaveValue("44");
  });
});
