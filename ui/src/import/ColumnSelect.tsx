// One of the three column choices of the import mapping.
import type { ImportMapping } from "../model/importColumns";

interface ColumnSelectProps {
  field: keyof ImportMapping;
  label: string;
  value: number;
  columnCount: number;
  /** The level may be absent. */
  optional?: boolean;
  onChange(index: number): void;
}

export function ColumnSelect({ field, label, value, columnCount, optional = false, onChange }: ColumnSelectProps) {
  return (
    <label className="inline">
      {label}
      <select
        aria-label={`${field} column`}
        value={value}
        onChange={(event) => onChange(Number(event.currentTarget.value))}
      >
        {optional && <option value={-1}>Not present</option>}
        {Array.from({ length: columnCount }, (_, index) => (
          <option key={index} value={index}>{`Column ${index + 1}`}</option>
        ))}
      </select>
    </label>
  );
}
