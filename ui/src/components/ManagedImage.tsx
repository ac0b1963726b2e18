// Shows any image reference, or the placeholder glyph while there is nothing to show.
import { useImageSource } from "../images/useImageSource";

export interface ManagedImageProps {
  src: string;
  alt?: string;
  className?: string;
}

export function ManagedImage({ src, alt = "", className = "" }: ManagedImageProps) {
  const { resolved, failed, markFailed } = useImageSource(src);
  if (resolved !== "" && !failed) {
    return <img className={className || undefined} src={resolved} alt={alt} draggable={false} onError={markFailed} />;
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
