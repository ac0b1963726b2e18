// The search button and its text field; the text lives in a setting, so it survives tab changes.
import { useEffect, useRef, useState } from "react";
import { ToolButton } from "../components/ToolButton";
import { announceToolOpen, onOtherToolOpen } from "./toolEvents";

interface SearchToolProps {
  label: string;
  inputLabel: string;
  value: string;
  onChange(text: string): void;
}

export function SearchTool({ label, inputLabel, value, onChange }: SearchToolProps) {
  const [open, setOpen] = useState(false);
  const inputRef = useRef<HTMLInputElement>(null);
  const shown = open || value !== "";

  useEffect(() => onOtherToolOpen("search", () => setOpen(false)), []);

  useEffect(() => {
    if (open) inputRef.current?.focus();
  }, [open]);

  const toggle = () => {
    if (!open) announceToolOpen("search");
    setOpen(!open);
  };

  return (
    <div className="search-tool">
      {shown && (
        <input
          ref={inputRef}
          type="text"
          aria-label={inputLabel}
          placeholder="Search…"
          value={value}
          onChange={(event) => onChange(event.currentTarget.value)}
          onKeyDown={(event) => {
            if (event.key === "Escape") {
              onChange("");
              setOpen(false);
            }
          }}
        />
      )}
      <ToolButton icon="search" label={label} active={shown} onClick={toggle} />
    </div>
  );
}
