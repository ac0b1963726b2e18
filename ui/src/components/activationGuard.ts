// Keeps the click that only brings the window back to the front from closing a dialog.
import { IS_DESKTOP } from "../host/bridge";
import { isWindowFocused, onFocusChanged } from "../host/window";

// A window that has just regained the focus refuses backdrop clicks for this long.
const ACTIVATION_BLOCK_MS = 250;

function pageNow(): number {
  return performance.now();
}

export class ActivationGuard {
  focused = true;
  blockUntil = 0;
  activationPending = false;
  private installed = false;

  update(focused: boolean, now: number = pageNow()): void {
    if (focused) {
      // The window focus event and the host's focus-changed event can both report one
      // activation; each one that arrives while the activation is pending restarts the block.
      if (!this.focused || this.activationPending) this.blockUntil = now + ACTIVATION_BLOCK_MS;
      this.focused = true;
    } else {
      this.focused = false;
      this.activationPending = true;
    }
  }

  allowBackdrop(now: number = pageNow()): boolean {
    this.activationPending = false;
    return this.focused && now >= this.blockUntil;
  }

  inside(): void {
    this.activationPending = false;
  }

  install(): void {
    if (this.installed) return;
    this.installed = true;
    window.addEventListener("blur", () => this.update(false));
    window.addEventListener("focus", () => this.update(true));
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) this.update(false);
    });
    if (!document.hasFocus()) this.update(false);
    if (!IS_DESKTOP) return;
    // Focus queries are only a refinement: the window events above still guard when they fail.
    isWindowFocused().then(
      (focused) => this.update(focused === true),
      () => {},
    );
    try {
      onFocusChanged((focused) => this.update(focused));
    } catch {
      // Same as above: a missing focus event leaves the window events in charge.
    }
  }
}

export const activationGuard = new ActivationGuard();

/** Installs the page's guard listeners; later calls do nothing. */
export function installActivationGuard(): void {
  activationGuard.install();
}
