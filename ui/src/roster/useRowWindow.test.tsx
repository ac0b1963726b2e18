import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { character } from "../model/testRoster";
import { renderRoster } from "./rosterTestHarness";
import { rowWindowRange, useRowWindow, WINDOW_MIN_ROWS } from "./useRowWindow";

describe("row window", () => {
  it.each([
    // rows, scrollTop, head, view, row height → start, end
    [500, 0, 44, 640, 32, 0, 44],
    [500, 3244, 44, 640, 32, 76, 144],
    [500, 3276, 44, 640, 32, 76, 145],
    [500, 99999, 44, 640, 32, 500, 500],
    [30, 0, 44, 640, 32, 0, 30],
  ])("of %i rows scrolled to %i draws from %i to %i", (rows, top, head, view, height, start, end) => {
    const range = rowWindowRange(rows, top, head, view, height);
    expect(range).toEqual({ start, end });
    expect(range.start % 2).toBe(0);
  });

  describe("in the table", () => {
    const many = Array.from({ length: 400 }, (_, i) =>
      character(`C${String(i).padStart(3, "0")}`, "Hero", 300 - (i % 240)),
    );

    beforeEach(() => {
      vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
        const height = this.tagName === "TR" ? 32 : this.tagName === "THEAD" ? 44 : 0;
        return { top: 0, bottom: height, left: 0, right: 0, width: 0, height, x: 0, y: 0, toJSON: () => "" } as DOMRect;
      });
      vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(640);
    });
    afterEach(() => vi.restoreAllMocks());

    const drawnIds = (container: HTMLElement) =>
      [...container.querySelectorAll("tbody tr[data-character]")].map((row) => row.getAttribute("data-character"));
    const spacers = (container: HTMLElement) =>
      [...container.querySelectorAll<HTMLElement>("tbody tr.roster-spacer td")].map((cell) => cell.style.height);

    it("draws the rows near the view and keeps the scroll height of the rest", () => {
      const { container, record } = renderRoster(many);
      const order = [...record.data.characters].sort(
        (a, b) => (b.level ?? 0) - (a.level ?? 0) || a.id.localeCompare(b.id),
      );
      expect(drawnIds(container)).toHaveLength(44);
      expect(spacers(container)).toEqual([`${(400 - 44) * 32}px`]);

      const scroller = container.querySelector<HTMLElement>(".table-scroll")!;
      scroller.scrollTop = 3244;
      fireEvent.scroll(scroller);
      const drawn = drawnIds(container);
      expect(drawn).toHaveLength(144 - 76);
      expect(drawn[0]).toBe(order[76].id);
      // Two stand-ins above keep each drawn row on its odd or even place.
      expect(spacers(container)).toEqual([`${76 * 32}px`, "0px", `${(400 - 144) * 32}px`]);
      // The stripe follows the row's place in the whole list, not among the drawn rows.
      const stripes = [...container.querySelectorAll("tbody tr[data-character]")].map((row) =>
        row.classList.contains("even"),
      );
      expect(stripes.slice(0, 4)).toEqual([false, true, false, true]);
      expect(stripes.every((even, i) => even === ((76 + i) % 2 === 1))).toBe(true);
    });

    describe("where size changes are reported", () => {
      let reportSizes: () => void;
      beforeEach(() => {
        const observers = new Set<() => void>();
        reportSizes = () => act(() => observers.forEach((report) => report()));
        vi.stubGlobal(
          "ResizeObserver",
          class {
            report: () => void;
            constructor(callback: () => void) {
              this.report = callback;
            }
            observe() {
              observers.add(this.report);
            }
            disconnect() {
              observers.delete(this.report);
            }
          },
        );
      });
      afterEach(() => vi.unstubAllGlobals());

      const layoutReads = () => vi.mocked(Element.prototype.getBoundingClientRect).mock.calls.length;

      it("draws the measured window in the first render of a table drawn again, measuring nothing", () => {
        renderRoster(many).unmount();
        const before = layoutReads();
        const { container } = renderRoster(many);
        expect(layoutReads()).toBe(before);
        expect(drawnIds(container)).toHaveLength(44);
        expect(spacers(container)).toEqual([`${(400 - 44) * 32}px`]);
      });

      it("reads no layout during an inline edit, and measures again when a size is reported", () => {
        const { container, record } = renderRoster(many);
        const before = layoutReads();
        const first = record.data.characters[0];
        fireEvent.doubleClick(screen.getByRole("button", { name: `Edit level for ${first.name}` }));
        const input = screen.getByRole("textbox", { name: "Edit level" });
        fireEvent.change(input, { target: { value: "1" } });
        fireEvent.keyDown(input, { key: "Enter" });
        expect(record.data.characters[0].level).toBe(1);
        expect(layoutReads()).toBe(before);
        expect(drawnIds(container)).toHaveLength(44);

        vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(320);
        reportSizes();
        expect(drawnIds(container)).toHaveLength(10 + 24);
        expect(spacers(container)).toEqual([`${(400 - 34) * 32}px`]);
      });
    });

    describe("where no size changes are reported", () => {
      const viewHeight = (height: number) =>
        vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(height);
      beforeEach(() => vi.stubGlobal("ResizeObserver", undefined));
      afterEach(() => vi.unstubAllGlobals());

      const mounted: string[] = [];
      // One function for every row, so that it is called as a row mounts and not on every draw.
      const onRowMounted = (row: HTMLTableRowElement | null) => {
        if (row) mounted.push(row.dataset.character!);
      };
      // A bare table of numbered rows, whose row count a test changes.
      function Rows({ count }: { count: number }) {
        const scrollRef = useRef<HTMLDivElement>(null);
        const { rowWindow, onScroll } = useRowWindow(scrollRef, count);
        const ids = Array.from({ length: rowWindow.end - rowWindow.start }, (_, i) => String(rowWindow.start + i));
        return (
          <div ref={scrollRef} onScroll={onScroll}>
            <table>
              <thead>
                <tr>
                  <th>Name</th>
                </tr>
              </thead>
              <tbody>
                {ids.map((id) => (
                  <tr key={id} data-character={id} ref={onRowMounted}>
                    <td>{id}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        );
      }

      it("measures a table drawn again instead of trusting the sizes of its last draw", () => {
        viewHeight(320);
        renderRoster(many).unmount();
        // The window grew while the table was away.
        viewHeight(640);
        const { container } = renderRoster(many);
        expect(drawnIds(container)).toHaveLength(44);
        expect(spacers(container)).toEqual([`${(400 - 44) * 32}px`]);
      });

      it("measures on a scroll after a draw that found no layout", () => {
        viewHeight(0);
        const { container } = render(<Rows count={400} />);
        expect(drawnIds(container)).toHaveLength(400);
        viewHeight(640);
        const scroller = container.firstElementChild!;
        scroller.scrollTop = 3244;
        fireEvent.scroll(scroller);
        expect(drawnIds(container)).toEqual(Array.from({ length: 144 - 76 }, (_, i) => String(76 + i)));
      });

      it("mounts only the window's rows when a table that found no layout grows long again", () => {
        viewHeight(0);
        const { container, rerender } = render(<Rows count={400} />);
        expect(drawnIds(container)).toHaveLength(400);
        viewHeight(640);
        rerender(<Rows count={WINDOW_MIN_ROWS - 50} />);
        mounted.length = 0;
        rerender(<Rows count={400} />);
        const drawn = drawnIds(container);
        expect(drawn).toHaveLength(44);
        expect(mounted.filter((id) => !drawn.includes(id))).toEqual([]);
      });
    });

    it("draws every row of a short roster", () => {
      const { container } = renderRoster(many.slice(0, WINDOW_MIN_ROWS));
      expect(drawnIds(container)).toHaveLength(WINDOW_MIN_ROWS);
      expect(spacers(container)).toEqual([]);
    });
  });
});
