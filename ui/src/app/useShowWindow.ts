// Shows and focuses the hidden desktop window once the first load has ended and
// its screen has been drawn.
import { useEffect, useRef } from "react";
import { setWindowFocus, showWindow } from "../host/window";

export function useShowWindow(enabled: boolean, loaded: boolean, onError: (failure: unknown) => void): void {
  const shown = useRef(false);
  const onErrorRef = useRef(onError);
  onErrorRef.current = onError;
  useEffect(() => {
    if (!enabled || !loaded || shown.current) return;
    shown.current = true;
    const show = () => {
      showWindow()
        .then(() => setWindowFocus())
        .catch((failure: unknown) => onErrorRef.current(failure));
    };
    // A hidden web view draws no animation frames, so waiting for them would leave
    // the window hidden until the host's fallback; the screen is committed by now.
    if (document.visibilityState === "hidden") {
      show();
      return;
    }
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => {
        frame = 0;
        show();
      });
    });
    return () => {
      if (frame !== 0) {
        cancelAnimationFrame(frame);
        // Unmounted before the frames passed: nothing is asked, and a remount may ask again.
        shown.current = false;
      }
    };
  }, [enabled, loaded]);
}
