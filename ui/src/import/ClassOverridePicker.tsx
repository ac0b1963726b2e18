// The class field of one unrecognised class text: free text passed on as typed.
interface ClassOverridePickerProps {
  label: string;
  value: string;
  onChange(text: string): void;
}

export function ClassOverridePicker({ label, value, onChange }: ClassOverridePickerProps) {
  return <input aria-label={label} value={value} onChange={(event) => onChange(event.currentTarget.value)} />;
}
