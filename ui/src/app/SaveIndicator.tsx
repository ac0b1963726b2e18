// The header's save status: ok, busy (only after 450 ms of "Saving…", so short
// saves never flicker) or error.
import { useEffect, useState } from "react";
import { Icon } from "../components/Icon";

export const BUSY_DELAY_MS = 450;
const PREVIEW_NOTE = " · Browser preview, localStorage only";

export interface SaveIndicatorProps {
  status: string;
  preview: boolean;
}

export function SaveIndicator({ status, preview }: SaveIndicatorProps) {
  const [waited, setWaited] = useState(false);
  useEffect(() => {
    setWaited(false);
    if (status !== "Saving…") return;
    const timer = setTimeout(() => setWaited(true), BUSY_DELAY_MS);
    return () => clearTimeout(timer);
  }, [status]);
  // Checked against the status too, so a change drops the busy look in the same paint.
  const busy = waited && status === "Saving…";
  const error = status.includes("error");
  const state = error ? "save-error" : busy ? "save-busy" : "save-ok";
  const icon = error ? "warning" : busy ? "saving" : "saved";
  return (
    <span
      role="status"
      className={`save-indicator ${state}`}
      aria-label={status}
      data-state={status}
      title={preview ? status + PREVIEW_NOTE : status}
    >
      <Icon name={icon} />
    </span>
  );
}
