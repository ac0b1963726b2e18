// The one doorway to the desktop host: commands out, events in.
// Everything else in the UI reaches the host through this module.

export interface CorvanelHost {
  invoke(command: string, args: object): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    corvanelHost?: CorvanelHost;
  }
}

const NO_HOST_MESSAGE = "Not available in the browser preview.";

/**
 * A failure reported by the host. Its text is the host's own and is shown
 * unchanged, so its string form carries no "Error: " prefix.
 */
export class HostError extends Error {
  override toString(): string {
    return this.message;
  }
}

// The host marks the page before any script runs, so reading it once is enough
// and every later caller sees the same answer.
export const IS_DESKTOP: boolean = typeof window !== "undefined" && window.corvanelHost !== undefined;

function reasonText(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "string") return reason;
  try {
    return JSON.stringify(reason) ?? String(reason);
  } catch {
    return String(reason);
  }
}

export function invokeHost<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const host = window.corvanelHost;
  if (!host) return Promise.reject(new Error(NO_HOST_MESSAGE));
  let pending: Promise<unknown>;
  try {
    pending = host.invoke(command, args);
  } catch (reason) {
    return Promise.reject(new HostError(reasonText(reason)));
  }
  return Promise.resolve(pending).then(
    (value) => value as T,
    (reason: unknown) => {
      throw new HostError(reasonText(reason));
    },
  );
}

export function listenHost(event: string, handler: (payload: unknown) => void): () => void {
  const host = window.corvanelHost;
  if (!host) return () => {};
  return host.listen(event, handler);
}
