import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { activationGuard } from "./activationGuard";
import { Modal } from "./Modal";

function Opener({ autoFocusField = false }: { autoFocusField?: boolean }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>Open</button>
      {open && (
        <Modal title="Edit character" onClose={() => setOpen(false)}>
          <input aria-label="Name" autoFocus={autoFocusField} />
          <footer>
            <button>Save</button>
          </footer>
        </Modal>
      )}
    </>
  );
}

afterEach(() => {
  activationGuard.focused = true;
  activationGuard.blockUntil = 0;
  activationGuard.activationPending = false;
});

describe("Modal", () => {
  it("is a labelled dialog with a header title and close button", () => {
    render(
      <Modal title="Settings" wide onClose={() => {}}>
        <p>Body</p>
      </Modal>,
    );
    const dialog = screen.getByRole("dialog", { name: "Settings" });
    expect(dialog).toHaveClass("modal", "wide");
    expect(dialog).toHaveAttribute("aria-modal", "true");
    expect(dialog.parentElement).toHaveClass("modal-backdrop");
    expect(dialog.parentElement?.parentElement).toBe(document.body);
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent("Settings");
    expect(screen.getByRole("button", { name: "Close dialog" })).toHaveTextContent("×");
  });

  it.each([false, true])(
    "focuses the close button, closes on Escape and returns the focus (autofocused field: %s)",
    async (autoFocusField) => {
      const user = userEvent.setup();
      render(<Opener autoFocusField={autoFocusField} />);
      const opener = screen.getByRole("button", { name: "Open" });
      await user.click(opener);
      expect(screen.getByRole("button", { name: "Close dialog" })).toHaveFocus();
      await user.keyboard("{Escape}");
      expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
      expect(opener).toHaveFocus();
    },
  );

  it("closes from the close button", async () => {
    const onClose = vi.fn();
    render(<Modal title="T" onClose={onClose} />);
    await userEvent.click(screen.getByRole("button", { name: "Close dialog" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("wraps Tab and Shift+Tab, skipping disabled and hidden controls", async () => {
    const user = userEvent.setup();
    render(
      <Modal title="T" onClose={() => {}}>
        <input aria-label="Name" />
        <div hidden>
          <button>Hidden</button>
        </div>
        <span tabIndex={0}>Chip</span>
        <button>Save</button>
        <button disabled>Later</button>
      </Modal>,
    );
    const close = screen.getByRole("button", { name: "Close dialog" });
    const save = screen.getByRole("button", { name: "Save" });
    save.focus();
    await user.keyboard("{Tab}");
    expect(close).toHaveFocus();
    await user.keyboard("{Shift>}{Tab}{/Shift}");
    expect(save).toHaveFocus();
    await user.keyboard("{Shift>}{Tab}{/Shift}");
    expect(screen.getByText("Chip")).toHaveFocus();
  });

  it("brings a focus left outside the dialog back in on Tab", async () => {
    const user = userEvent.setup();
    render(
      <>
        <button>Behind</button>
        <Modal title="T" onClose={() => {}}>
          <button>Save</button>
        </Modal>
      </>,
    );
    screen.getByRole("button", { name: "Behind" }).focus();
    await user.keyboard("{Tab}");
    expect(screen.getByRole("button", { name: "Close dialog" })).toHaveFocus();
  });

  it("lets one Escape close only the topmost of two dialogs", async () => {
    const user = userEvent.setup();
    const closedUnder = vi.fn();
    function TwoDialogs() {
      const [top, setTop] = useState(true);
      return (
        <>
          <Modal title="Character" onClose={closedUnder}>
            <input aria-label="Name" />
          </Modal>
          {top && (
            <Modal title="Closing" onClose={() => setTop(false)}>
              <button>Retry</button>
            </Modal>
          )}
        </>
      );
    }
    render(<TwoDialogs />);
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog", { name: "Closing" })).not.toBeInTheDocument();
    expect(closedUnder).not.toHaveBeenCalled();
    // The dialog underneath is now the top one and handles keys again.
    await user.keyboard("{Escape}");
    expect(closedUnder).toHaveBeenCalledTimes(1);
  });

  it("keeps a dialog opened from inside another above it", async () => {
    const user = userEvent.setup();
    const closedOuter = vi.fn();
    const closedInner = vi.fn();
    render(
      <Modal title="Outer" onClose={closedOuter}>
        <Modal title="Inner" onClose={closedInner}>
          <button>Inner action</button>
        </Modal>
      </Modal>,
    );
    await user.keyboard("{Escape}");
    expect(closedInner).toHaveBeenCalledTimes(1);
    expect(closedOuter).not.toHaveBeenCalled();
  });

  it("stops listening once closed", async () => {
    const onClose = vi.fn();
    const { unmount } = render(<Modal title="T" onClose={onClose} />);
    unmount();
    await userEvent.keyboard("{Escape}");
    expect(onClose).not.toHaveBeenCalled();
  });

  it("closes on a mouse-down on the backdrop, never on one inside the dialog", () => {
    const onClose = vi.fn();
    render(
      <Modal title="T" onClose={onClose}>
        <p>Body</p>
      </Modal>,
    );
    fireEvent.mouseDown(screen.getByText("Body"));
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("refuses the activating backdrop click only when protectActivation is set", () => {
    const protectedClose = vi.fn();
    const plainClose = vi.fn();
    const { unmount } = render(<Modal title="Character" protectActivation onClose={protectedClose} />);
    act(() => activationGuard.update(false));
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    expect(protectedClose).not.toHaveBeenCalled();
    unmount();

    render(<Modal title="Import" onClose={plainClose} />);
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    expect(plainClose).toHaveBeenCalledTimes(1);
  });

  it("tells the guard about a pointer-down inside the dialog", () => {
    render(<Modal title="T" onClose={() => {}} />);
    activationGuard.update(false);
    activationGuard.update(true);
    fireEvent.pointerDown(screen.getByRole("dialog"));
    expect(activationGuard.activationPending).toBe(false);
  });
});
