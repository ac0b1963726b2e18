// "Restore default window size": the running flag and the line under the button.
import { useState } from "react";
import { errorText } from "../host/errorText";
import type { Size } from "../window/windowSizing";

export interface WindowRestore {
  restoring: boolean;
  message: string;
  isError: boolean;
  restore(): Promise<void>;
}

export function useWindowRestore(restoreWindow: () => Promise<Size>): WindowRestore {
  const [restoring, setRestoring] = useState(false);
  const [message, setMessage] = useState("");
  const [isError, setIsError] = useState(false);
  return {
    restoring,
    message,
    isError,
    async restore() {
      setRestoring(true);
      setMessage("");
      setIsError(false);
      try {
        const size = await restoreWindow();
        setMessage(`Window size restored: ${size.width} × ${size.height}.`);
      } catch (failure) {
        setMessage(errorText(failure));
        setIsError(true);
      } finally {
        setRestoring(false);
      }
    },
  };
}
