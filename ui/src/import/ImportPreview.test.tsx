import { render } from "@testing-library/react";
import type { ImportRow } from "../model/importRows";
import { ImportPreview } from "./ImportPreview";

const row = (n: number): ImportRow => ({
  row: n,
  name: `Name${n}`,
  rawClass: "hero",
  className: "Hero",
  level: 200,
  levelPresent: true,
  duplicate: false,
  error: "",
});

beforeEach(() => {
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const height = this.tagName === "TR" ? 31 : this.tagName === "THEAD" ? 31 : 0;
    return { top: 0, bottom: height, left: 0, right: 0, width: 0, height, x: 0, y: 0, toJSON: () => "" } as DOMRect;
  });
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(240);
});
afterEach(() => vi.restoreAllMocks());

test("a paste that grows the preview from nothing to thousands of rows never draws them all", () => {
  const { container, rerender } = render(<ImportPreview rows={[]} />);
  const tbody = container.querySelector("tbody")!;
  let mostDrawn = 0;
  const observer = new MutationObserver(() => {});
  observer.observe(tbody, { childList: true });
  const count = () => {
    observer.takeRecords();
    mostDrawn = Math.max(mostDrawn, tbody.querySelectorAll("tr[data-import-row]").length);
  };
  // Counted after every change React makes to the body, the draws between included.
  const spy = new MutationObserver(count);
  spy.observe(tbody, { childList: true });
  rerender(<ImportPreview rows={Array.from({ length: 5000 }, (_, i) => row(i + 1))} />);
  count();
  spy.disconnect();
  observer.disconnect();
  expect(tbody.querySelectorAll("tr[data-import-row]").length).toBeLessThan(60);
  expect(mostDrawn).toBeLessThan(100);
});
