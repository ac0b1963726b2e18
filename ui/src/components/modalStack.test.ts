import { afterEach, describe, expect, it, vi } from "vitest";
import { onPageKeyDown, pushModal, removeModal, type ModalEntry } from "./modalStack";

describe("page key listeners", () => {
  const dialog: ModalEntry = { parent: null, onKeyDown: () => {} };
  const cleanups: (() => void)[] = [];
  afterEach(() => {
    cleanups.splice(0).forEach((cleanup) => cleanup());
    removeModal(dialog);
    document.body.replaceChildren();
  });

  const pageField = () => {
    const field = document.createElement("input");
    document.body.append(field);
    return field;
  };
  const listen = () => {
    const handler = vi.fn();
    const stop = onPageKeyDown(handler);
    cleanups.push(stop);
    return { handler, stop };
  };
  const press = (target: EventTarget, key: string) =>
    target.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));

  it("hear a key before the page's fields, so one that a field stops still arrives", () => {
    const field = pageField();
    field.addEventListener("keydown", (event) => event.stopPropagation());
    const { handler } = listen();
    press(field, "Escape");
    expect(handler).toHaveBeenCalledOnce();
  });

  it.each([
    ["with no dialog open", false],
    ["while a dialog is open", true],
  ])("hear no key once unsubscribed, %s", (_, withDialog) => {
    // Subscribed and unsubscribed again and again, as a view's effect does on every change.
    const stale = [listen(), listen(), listen()].map(({ handler, stop }) => {
      stop();
      return handler;
    });
    const { handler: current } = listen();
    if (withDialog) pushModal(dialog);
    press(pageField(), "Escape");
    expect(current).toHaveBeenCalledOnce();
    for (const handler of stale) expect(handler).not.toHaveBeenCalled();
  });
});
