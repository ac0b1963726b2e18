// The refresh run's progress and summary in the roster's page tools.
import { useEffect, useMemo } from "react";
import { refreshSummary, type RefreshState } from "./portraitRefresh";

export const SUMMARY_SHOWN_MS = 10_000;

let summarySerial = 0;

export interface RefreshStatusProps {
  status: RefreshState;
  onDismiss(): void;
}

function runningText(status: Extract<RefreshState, { phase: "running" }>): string {
  if (status.stopping) return "Stopping…";
  if (status.total === 0) return "Refreshing…";
  const count = `Refreshing ${Math.min(status.done + 1, status.total)} / ${status.total}`;
  return status.name !== "" ? `${count} · ${status.name}` : count;
}

export function RefreshStatus({ status, onDismiss }: RefreshStatusProps) {
  const summary = status.phase === "done" ? refreshSummary(status.result) : null;
  const fades = summary !== null && !summary.error;
  // Each new state is a new element, so the fade of a new summary starts again.
  const serial = useMemo(() => ++summarySerial, [status]);

  useEffect(() => {
    if (!fades) return;
    const timer = setTimeout(onDismiss, SUMMARY_SHOWN_MS);
    return () => clearTimeout(timer);
    // A new state restarts the timer.
  }, [fades, status, onDismiss]);

  if (status.phase === "idle") return null;
  if (status.phase === "running") {
    return (
      <span className="refresh-status" aria-live="polite">
        {runningText(status)}
      </span>
    );
  }
  if (summary === null) return null;
  if (summary.error) {
    const title = summary.details !== "" ? `${summary.details}\n\nClick to dismiss` : "Click to dismiss";
    return (
      <button type="button" className="refresh-status error" aria-live="assertive" title={title} onClick={onDismiss}>
        {summary.text}
      </button>
    );
  }
  return (
    <span
      key={serial}
      className="refresh-status done"
      aria-live="polite"
      title={summary.details !== "" ? summary.details : undefined}
    >
      {summary.text}
    </span>
  );
}
