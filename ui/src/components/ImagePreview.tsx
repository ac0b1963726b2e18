// The image field's small preview: the image, or the placeholder glyph when there is none to show.
import { useEffect, useRef, useState } from "react";
import type { ImageReference } from "../model/plannerData";
import { resolveImageSrc } from "./imageSource";

export interface ImagePreviewProps {
  src: ImageReference;
  alt: string;
  /** Told whenever the broken flag is set or cleared. */
  onBroken?(broken: boolean): void;
}

interface Shown {
  /** The reference these values belong to; for any other the preview is still resolving. */
  src: string;
  resolved: string;
  broken: boolean;
}

export function ImagePreview({ src, alt, onBroken }: ImagePreviewProps) {
  const [shown, setShown] = useState<Shown>({ src, resolved: "", broken: false });
  const onBrokenRef = useRef(onBroken);
  useEffect(() => {
    onBrokenRef.current = onBroken;
  });

  const markBroken = (forSrc: string) => {
    setShown({ src: forSrc, resolved: "", broken: true });
    onBrokenRef.current?.(true);
  };

  useEffect(() => {
    setShown({ src, resolved: "", broken: false });
    onBrokenRef.current?.(false);
    if (src === "") return;
    let current = true;
    resolveImageSrc(src).then(
      (resolved) => {
        if (!current) return;
        if (resolved !== "") setShown({ src, resolved, broken: false });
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

  const state = shown.src === src ? shown : null;
  return (
    <div className="image-preview" aria-label={`${alt} preview`}>
      {state && state.resolved !== "" && !state.broken ? (
        <img src={state.resolved} alt={alt} draggable={false} onError={() => markBroken(src)} />
      ) : (
        <span className="image-fallback" role="img" aria-label="No image">
          ◇
        </span>
      )}
    </div>
  );
}
