// The About section's update button and status line for each update phase.
import type { UpdateState } from "../update/updateState";

export interface UpdateControls {
  button: string;
  action: "check" | "install" | "none";
  primary: boolean;
  status: string;
  isError: boolean;
}

export function updateControls(update: UpdateState, desktop: boolean): UpdateControls {
  const check = { button: "Check for updates", action: "check", primary: false, isError: false } as const;
  switch (update.phase) {
    case "available":
      return {
        button: `Install ${update.version} and restart`,
        action: "install",
        primary: true,
        status: `Version ${update.version} is available.`,
        isError: false,
      };
    case "checking":
      return { ...check, button: "Checking…", action: "none", status: "" };
    case "downloading":
      return { ...check, action: "none", status: `Downloading ${update.version}…` };
    case "current":
      return { ...check, status: "You have the latest version." };
    case "error":
      return { ...check, status: update.message, isError: true };
    case "idle":
      return { ...check, status: desktop ? "" : "Available in the desktop app." };
  }
}
