// Typed calls of the host's updater service, checked once here into plain values.
//
// updater:check {timeout}       → null (no newer release) or {version, notes, pub_date}
// updater:download_and_install  → null once the release the last check found is verified and
//   installed. While it runs the host emits "updater:download" events:
//   {event: "Started", data: {content_length: n | null}}, {event: "Progress", data: {chunk_length: n}},
//   {event: "Finished"}.
import { HostError, invokeHost, listenHost } from "./bridge";

export interface ReleaseInfo {
  version: string;
  notes: string;
  date: string | null;
}

export type DownloadEvent =
  | { event: "Started"; contentLength: number | null }
  | { event: "Progress"; chunkLength: number }
  | { event: "Finished" };

export const UPDATER_DOWNLOAD_EVENT = "updater:download";

function record(value: unknown): Record<string, unknown> | null {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
}

const byteCount = (value: unknown): number | null =>
  typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : null;

/** The check's answer; a release without a version text is the host's fault, reported as such. */
export function parseRelease(answer: unknown): ReleaseInfo | null {
  if (answer === null || answer === undefined) return null;
  const release = record(answer);
  if (!release || typeof release.version !== "string" || release.version.trim() === "") {
    throw new HostError("The updater answered a release without a version.");
  }
  return {
    version: release.version,
    notes: typeof release.notes === "string" ? release.notes : "",
    date: typeof release.pub_date === "string" ? release.pub_date : null,
  };
}

/** One download event, or null for a payload this page does not know. */
export function parseDownloadEvent(payload: unknown): DownloadEvent | null {
  const event = record(payload);
  const data = record(event?.data);
  switch (event?.event) {
    case "Started":
      return { event: "Started", contentLength: byteCount(data?.content_length) };
    case "Progress": {
      const chunkLength = byteCount(data?.chunk_length);
      return chunkLength === null ? null : { event: "Progress", chunkLength };
    }
    case "Finished":
      return { event: "Finished" };
    default:
      return null;
  }
}

export async function checkForRelease(timeoutMs: number): Promise<ReleaseInfo | null> {
  return parseRelease(await invokeHost<unknown>("updater:check", { timeout: timeoutMs }));
}

/** Downloads, verifies and installs the found release; events arrive while the returned promise is pending. */
export async function downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
  const stop = listenHost(UPDATER_DOWNLOAD_EVENT, (payload) => {
    const event = parseDownloadEvent(payload);
    if (event) onEvent(event);
  });
  try {
    await invokeHost<unknown>("updater:download_and_install");
  } finally {
    stop();
  }
}
