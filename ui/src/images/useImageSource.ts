// The drawable source of an image reference: a known one at once, a managed image once the host has read it.
import { useEffect, useState } from "react";
import { knownImageSrc, resolveImageSrc } from "./imageSource";

interface HostRead {
  /** The reference this read belongs to; for any other the image is still resolving. */
  src: string;
  resolved: string;
}

export interface ImageSource {
  /** The source to draw, or "" while resolving and when there is nothing to show. */
  resolved: string;
  /** The host read or the drawing of this reference failed. */
  failed: boolean;
  /** The reference's source is known: given at once, read, or failed. */
  settled: boolean;
  /** Marks this reference as failed, as when its picture cannot be drawn. */
  markFailed(): void;
}

export function useImageSource(src: string): ImageSource {
  const [read, setRead] = useState<HostRead | null>(null);
  const [failedSrc, setFailedSrc] = useState<string | null>(null);

  useEffect(() => {
    setFailedSrc(null);
    // Only a host read waits; every other reference is drawn in the first paint.
    if (knownImageSrc(src) !== null) return;
    let current = true;
    resolveImageSrc(src).then(
      (resolved) => {
        if (current) setRead({ src, resolved });
      },
      () => {
        if (current) setFailedSrc(src);
      },
    );
    return () => {
      current = false;
    };
  }, [src]);

  // A read left from an earlier reference counts as "still resolving", so a new reference
  // never shows the previous picture for a moment.
  const known = knownImageSrc(src);
  const hostRead = read?.src === src ? read.resolved : null;
  const failed = failedSrc === src;
  return {
    resolved: known ?? hostRead ?? "",
    failed,
    settled: known !== null || hostRead !== null || failed,
    markFailed: () => setFailedSrc(src),
  };
}
