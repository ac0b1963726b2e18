import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { ClassPicker } from "./ClassPicker";

function Picker({ initial = "", onSubmit = () => {} }: { initial?: string; onSubmit?: () => void }) {
  const [value, setValue] = useState(initial);
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit();
      }}
    >
      <ClassPicker value={value} onChange={setValue} required />
      <output data-testid="value">{value}</output>
    </form>
  );
}

const field = () => screen.getByRole("combobox", { name: "Class" });
const options = () => screen.queryAllByRole("option");
const highlighted = () => options().find((option) => option.getAttribute("aria-selected") === "true");

describe("ClassPicker", () => {
  it("opens on focus with every class and names the highlighted option", () => {
    render(<Picker />);
    expect(field()).toHaveAttribute("aria-expanded", "false");
    fireEvent.focus(field());
    expect(field()).toHaveAttribute("aria-expanded", "true");
    expect(field()).toHaveAttribute("aria-required", "true");
    expect(options()).toHaveLength(54);
    const listId = field().getAttribute("aria-controls");
    expect(screen.getByRole("listbox").id).toBe(listId);
    expect(field()).toHaveAttribute("aria-activedescendant", `${listId}-0`);
    // The list stands in the body, outside the form.
    expect(screen.getByRole("listbox").closest("form")).toBeNull();
  });

  it("is chosen by keyboard: typing filters, arrows move, Enter chooses without submitting", () => {
    const onSubmit = vi.fn();
    render(<Picker onSubmit={onSubmit} />);
    fireEvent.change(field(), { target: { value: "night " } });
    expect(options().map((option) => option.textContent)).toEqual(["Night Lord", "Night Walker"]);
    fireEvent.keyDown(field(), { key: "ArrowDown" });
    fireEvent.keyDown(field(), { key: "ArrowDown" });
    expect(highlighted()).toHaveTextContent("Night Walker");
    fireEvent.keyDown(field(), { key: "ArrowUp" });
    const enter = fireEvent.keyDown(field(), { key: "Enter" });
    expect(enter).toBe(false);
    expect(screen.getByTestId("value")).toHaveTextContent("Night Lord");
    expect(field()).toHaveAttribute("aria-expanded", "false");
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it("leaves Enter to the form when nothing matches, and shows the empty line", () => {
    render(<Picker />);
    fireEvent.change(field(), { target: { value: "zzz" } });
    expect(screen.getByText("No matching classes")).toHaveClass("muted");
    fireEvent.keyDown(field(), { key: "ArrowDown" });
    expect(field()).not.toHaveAttribute("aria-activedescendant");
    expect(fireEvent.keyDown(field(), { key: "Enter" })).toBe(true);
  });

  it("closes on Escape without letting the key go further, and on blur", () => {
    const outer = vi.fn();
    document.addEventListener("keydown", outer);
    render(<Picker />);
    fireEvent.focus(field());
    fireEvent.keyDown(field(), { key: "Escape" });
    expect(field()).toHaveAttribute("aria-expanded", "false");
    expect(outer).not.toHaveBeenCalled();
    // With the list closed, Escape reaches the dialog.
    fireEvent.keyDown(field(), { key: "Escape" });
    expect(outer).toHaveBeenCalledTimes(1);
    fireEvent.click(field());
    fireEvent.blur(field());
    expect(field()).toHaveAttribute("aria-expanded", "false");
    document.removeEventListener("keydown", outer);
  });

  it("leaves Enter to the form once Escape has closed the list", async () => {
    const user = userEvent.setup();
    const onSubmit = vi.fn();
    render(<Picker onSubmit={onSubmit} />);
    await user.click(field());
    expect(highlighted()).toBeDefined();
    await user.keyboard("{Escape}{Enter}");
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId("value")).toBeEmptyDOMElement();
  });

  it("chooses a clicked option, keeps the focus and resets the highlight only on typing", () => {
    render(<Picker />);
    act(() => field().focus());
    const mouseDown = fireEvent.mouseDown(options()[3]);
    expect(mouseDown).toBe(false);
    fireEvent.mouseEnter(options()[3]);
    const name = options()[3].textContent ?? "";
    fireEvent.click(options()[3]);
    expect(screen.getByTestId("value")).toHaveTextContent(name);
    expect(field()).toHaveFocus();
    fireEvent.click(field());
    fireEvent.change(field(), { target: { value: "" } });
    expect(highlighted()).toBe(options()[0]);
  });

  it("places the list from the field's box and again on resize", () => {
    render(<Picker />);
    const box = { left: 900, bottom: 700, width: 120, top: 680, right: 1020, height: 20, x: 900, y: 680 };
    vi.spyOn(field(), "getBoundingClientRect").mockReturnValue({ ...box, toJSON: () => box } as DOMRect);
    Object.assign(window, { innerWidth: 1000, innerHeight: 800 });
    fireEvent.focus(field());
    const list = screen.getByRole("listbox");
    expect(list.style.left).toBe("792px");
    expect(list.style.top).toBe("550px");
    expect(list.style.width).toBe("200px");
    Object.assign(window, { innerWidth: 1200, innerHeight: 1000 });
    fireEvent(window, new Event("resize"));
    expect(list.style.left).toBe("900px");
    expect(list.style.top).toBe("704px");
  });
});
