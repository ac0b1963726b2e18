// Every button gets a tooltip: its aria-label, its text, or "Action". A title
// once given stays, so only buttons without one are touched.
import { useEffect } from "react";

export function giveButtonTitles(root: ParentNode): void {
  for (const button of root.querySelectorAll<HTMLButtonElement>("button:not([title])")) {
    const label = button.getAttribute("aria-label");
    const text = button.textContent?.trim() ?? "";
    button.title = label || text || "Action";
  }
}

/** Titles the document's buttons now and whenever elements are added anywhere in the body. */
export function useButtonTitles(): void {
  useEffect(() => {
    giveButtonTitles(document);
    const observer = new MutationObserver(() => giveButtonTitles(document));
    observer.observe(document.body, { childList: true, subtree: true });
    return () => observer.disconnect();
  }, []);
}
