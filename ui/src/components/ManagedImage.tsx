// Shows any image reference, or the placeholder glyph while there is nothing to show.
import { useEffect, useState } from "react";
import { knownImageSrc, resolveImageSrc } from "./imageSource";

export interface ManagedImageProps {
  src: string;
  alt?: string;
  className?: string;
}

interface HostRead {
  /** The reference this read belongs to; anything else is still resolving. */
  src: string;
  resolved: string;
}

export function ManagedImage({ src, alt = "", className = "" }: ManagedImageProps) {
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
  const resolved = knownImageSrc(src) ?? (read?.src === src ? read.resolved : "");
  if (resolved !== "" && failedSrc !== src) {
    return (
      <img
        className={className || undefined}
        src={resolved}
        alt={alt}
        draggable={false}
        onError={() => setFailedSrc(src)}
      />
    );
  }
  return (
    <span
      className={className ? `image-fallback ${className}` : "image-fallback"}
      role="img"
      aria-label={alt || "No image"}
    >
      ◇
    </span>
  );
}
