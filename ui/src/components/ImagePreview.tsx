// The image field's small preview: the image, or the placeholder glyph when there is none to show.
import { useEffect, useRef } from "react";
import type { ImageReference } from "../model/plannerData";
import { useImageSource } from "../images/useImageSource";

export interface ImagePreviewProps {
  src: ImageReference;
  alt: string;
  /** Told whenever the broken flag is set or cleared. */
  onBroken?(broken: boolean): void;
}

export function ImagePreview({ src, alt, onBroken }: ImagePreviewProps) {
  const { resolved, failed, settled, markFailed } = useImageSource(src);
  // A reference is broken once it is settled with nothing to draw; no reference is not broken.
  const broken = src !== "" && settled && (failed || resolved === "");
  const onBrokenRef = useRef(onBroken);
  useEffect(() => {
    onBrokenRef.current = onBroken;
  });
  useEffect(() => {
    onBrokenRef.current?.(broken);
  }, [src, broken]);

  return (
    <div className="image-preview" aria-label={`${alt} preview`}>
      {resolved !== "" && !failed ? (
        <img src={resolved} alt={alt} draggable={false} onError={markFailed} />
      ) : (
        <span className="image-fallback" role="img" aria-label="No image">
          ◇
        </span>
      )}
    </div>
  );
}
