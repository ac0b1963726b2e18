// Every parsed row with its status; long pastes draw only the rows near the view.
import { useRef } from "react";
import type { ImportRow } from "../model/importRows";
import { useRowWindow } from "../roster/useRowWindow";

const ROW_SELECTOR = "tbody tr[data-import-row]";

function status(row: ImportRow) {
  if (row.error !== "") return <span className="error">{row.error}</span>;
  return row.duplicate ? "Existing name" : "New";
}

export function ImportPreview({ rows }: { rows: readonly ImportRow[] }) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const { rowWindow, onScroll } = useRowWindow(scrollRef, rows.length, ROW_SELECTOR);
  return (
    <div className="import-preview" ref={scrollRef} onScroll={onScroll}>
      <table>
        <thead>
          <tr>
            <th>Row</th>
            <th>Name</th>
            <th>Class</th>
            <th>Level</th>
            <th>Status</th>
          </tr>
        </thead>
        <tbody>
          {rowWindow.topSpace > 0 && (
            <tr aria-hidden="true">
              <td colSpan={5} style={{ height: rowWindow.topSpace }} />
            </tr>
          )}
          {rows.slice(rowWindow.start, rowWindow.end).map((row, drawnIndex) => (
            <tr
              key={row.row}
              data-import-row={row.row}
              className={(rowWindow.start + drawnIndex) % 2 === 1 ? "even" : undefined}
            >
              <td>{row.row}</td>
              <td>{row.name}</td>
              <td>{row.className || row.rawClass}</td>
              <td>{row.level ?? "Planned"}</td>
              <td>{status(row)}</td>
            </tr>
          ))}
          {rowWindow.bottomSpace > 0 && (
            <tr aria-hidden="true">
              <td colSpan={5} style={{ height: rowWindow.bottomSpace }} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
