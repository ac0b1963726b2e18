// Desktop: every close request is held and runs the close sequence.
// Browser preview: leaving the page starts a pending save and asks while saves are open.
import { useEffect } from "react";
import { onCloseRequested } from "../host/window";
import type { PlannerSession } from "../storage/plannerSession";

export function useWindowLifecycle(session: PlannerSession, desktop: boolean): void {
  useEffect(() => {
    if (desktop) {
      try {
        return onCloseRequested(() => void session.closeSequence.requestClose());
      } catch (failure) {
        session.showError(failure);
        return;
      }
    }
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      if (!session.saveChain.beforeUnload()) return;
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", onBeforeUnload);
    return () => window.removeEventListener("beforeunload", onBeforeUnload);
  }, [session, desktop]);
}
