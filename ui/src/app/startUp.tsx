// What the page does when its script runs, and nothing more: theme, activation guard, App.
import { createRoot } from "react-dom/client";
import { installActivationGuard } from "../components/activationGuard";
import { App } from "./App";
import { applyTheme, loadTheme } from "./theme";

export function startUp(): void {
  applyTheme(loadTheme());
  installActivationGuard();
  const root = document.getElementById("root");
  if (!root) throw new Error("The start page has no #root element.");
  createRoot(root).render(<App />);
}
