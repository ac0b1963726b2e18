// The image field's small preview: the image, or the placeholder glyph when there is none to show.
import { useEffect, useRef, useState } from "react";
import type { ImageReference } from "../model/plannerData";
import { knownImageSrc, resolveImageSrc } from "./imageSource";

export interface ImagePreviewProps {
  src: ImageReference;
  alt: string;
  /** Told whenever the broken flag is set or cleared. */
  onBroken?(broken: boolean): void;
}

interface HostRead {
  /** The reference this read belongs to; for any other the preview is still resolving. */
  src: string;
  resolved: string;
}

export function ImagePreview({ src, alt, onBroken }: ImagePreviewProps) {
  const [read, setRead] = useState<HostRead | null>(null);
  const [brokenSrc, setBrokenSrc] = useState<string | null>(null);
  const onBrokenRef = useRef(onBroken);
  useEffect(() => {
    onBrokenRef.current = onBroken;
  });

  const markBroken = (forSrc: string) => {
    setBrokenSrc(forSrc);
    onBrokenRef.current?.(true);
  };

  useEffect(() => {
    setBrokenSrc(null);
    onBrokenRef.current?.(false);
    if (src === "") return;
    // A reference that needs no host read is settled here and now.
    const known = knownImageSrc(src);
    if (known !== null) {
      if (known === "") markBroken(src);
      return;
    }
    let current = true;
    resolveImageSrc(src).then(
      (resolved) => {
        if (!current) return;
        if (resolved !== "") setRead({ src, resolved });
        else markBroken(src);
      },
      () => {
        if (current) markBroken(src);
      },
    );
    return () => {
      current = false;
    };
  }, [src]);

  const resolved = knownImageSrc(src) ?? (read?.src === src ? read.resolved : "");
  return (
    <div className="image-preview" aria-label={`${alt} preview`}>
      {resolved !== "" && brokenSrc !== src ? (
        <img src={resolved} alt={alt} draggable={false} onError={() => markBroken(src)} />
      ) : (
        <span className="image-fallback" role="img" aria-label="No image">
          ◇
        </span>
      )}
    </div>
  );
}
