// Shows any image reference, or the placeholder glyph while there is nothing to show.
import { useEffect, useState } from "react";
import { resolveImageSrc } from "./imageSource";

export interface ManagedImageProps {
  src: string;
  alt?: string;
  className?: string;
}

interface Shown {
  /** The reference these values belong to; anything else is still resolving. */
  src: string;
  resolved: string;
  failed: boolean;
}

export function ManagedImage({ src, alt = "", className = "" }: ManagedImageProps) {
  const [shown, setShown] = useState<Shown | null>(null);

  useEffect(() => {
    let current = true;
    resolveImageSrc(src).then(
      (resolved) => {
        if (current) setShown({ src, resolved, failed: false });
      },
      () => {
        if (current) setShown({ src, resolved: "", failed: true });
      },
    );
    return () => {
      current = false;
    };
  }, [src]);

  // Values left from an earlier reference count as "still resolving", so a new reference
  // never shows the previous picture for a moment.
  const state = shown?.src === src ? shown : null;
  if (state && state.resolved !== "" && !state.failed) {
    return (
      <img
        className={className || undefined}
        src={state.resolved}
        alt={alt}
        draggable={false}
        onError={() => setShown((s) => (s && s.src === src ? { ...s, failed: true } : s))}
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
