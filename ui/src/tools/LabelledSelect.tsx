// A select with a visible label text (hidden in the inline tool panels) and its own accessible name.
interface LabelledSelectProps {
  label: string;
  ariaLabel: string;
  value: string;
  options: readonly (readonly [string, string])[];
  onChange(value: string): void;
}

export function LabelledSelect({ label, ariaLabel, value, options, onChange }: LabelledSelectProps) {
  return (
    <label>
      <span className="tool-label">{label}</span>
      <select aria-label={ariaLabel} value={value} onChange={(event) => onChange(event.currentTarget.value)}>
        {options.map(([optionValue, text]) => (
          <option key={optionValue} value={optionValue}>
            {text}
          </option>
        ))}
      </select>
    </label>
  );
}
