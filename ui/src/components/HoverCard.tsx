// A card that pops up under its anchor after a delay while the mouse stays on it.
import { useEffect, useRef, useState, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { hoverCardPosition, type CardPosition } from "./hoverCardPosition";

export interface HoverCardProps {
  children?: ReactNode;
  content: ReactNode;
  /** Milliseconds between the mouse entering and the card showing. */
  delay?: number;
}

export function HoverCard({ children, content, delay = 0 }: HoverCardProps) {
  const [position, setPosition] = useState<CardPosition | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const cancel = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };

  useEffect(() => cancel, []);

  const onMouseEnter = (event: MouseEvent<HTMLSpanElement>) => {
    // The anchor is measured now, the window when the card appears.
    const rect = event.currentTarget.getBoundingClientRect();
    cancel();
    timer.current = setTimeout(() => {
      timer.current = undefined;
      setPosition(hoverCardPosition(rect, { width: window.innerWidth, height: window.innerHeight }));
    }, delay);
  };

  const hide = () => {
    cancel();
    setPosition(null);
  };

  return (
    <span className="hover-anchor" onMouseEnter={onMouseEnter} onMouseLeave={hide} onMouseDown={hide}>
      {children}
      {position &&
        createPortal(
          <div className="hover-card" style={{ left: position.left, top: position.top }}>
            {content}
          </div>,
          document.body,
        )}
    </span>
  );
}
