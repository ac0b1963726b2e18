// A page tool button with a panel of options; any other tool opening, an outside click or Escape closes it.
import type { ReactNode } from "react";
import { useEffect, useRef, useState } from "react";
import type { IconName } from "../components/iconPaths";
import { ToolButton } from "../components/ToolButton";
import { announceToolOpen, onOtherToolOpen } from "./toolEvents";

interface ToolPopoverProps {
  icon: IconName;
  label: string;
  active?: boolean;
  children: ReactNode;
}

export function ToolPopover({ icon, label, active = false, children }: ToolPopoverProps) {
  const [open, setOpen] = useState(false);
  const containerRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const close = () => setOpen(false);
    const onDocumentClick = (event: MouseEvent) => {
      if (!containerRef.current?.contains(event.target as Node)) close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close();
    };
    const stopListening = onOtherToolOpen(label, close);
    document.addEventListener("click", onDocumentClick);
    document.addEventListener("keydown", onKey);
    return () => {
      stopListening();
      document.removeEventListener("click", onDocumentClick);
      document.removeEventListener("keydown", onKey);
    };
  }, [label]);

  const toggle = () => {
    if (!open) announceToolOpen(label);
    setOpen(!open);
  };

  return (
    <div ref={containerRef} className={icon === "add" ? "tool-popover" : "tool-popover inline-expand"}>
      <ToolButton icon={icon} label={label} active={active || open} aria-expanded={open} onClick={toggle} />
      {open && (
        <div className="tool-panel" role="group" aria-label={`${label} options`}>
          {children}
        </div>
      )}
    </div>
  );
}
