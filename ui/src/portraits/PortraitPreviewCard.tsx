// The floating card beside a hovered or selected roster row: portrait, title, stats and class artwork.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { ClassTypeIcon } from "../components/ClassTypeIcon";
import { ManagedImage } from "../components/ManagedImage";
import { classTypeOf } from "../model/classType";
import { CLASS_TABLE } from "../model/legionRules";
import type { PreviewCardProps } from "../roster/previewAnchor";
import { placePreviewCard, previewCardContent, type CardSpot } from "./previewCard";

const HIDDEN_SPOT = -9999;

export function PortraitPreviewCard({ character, card, anchor }: PreviewCardProps) {
  const cardRef = useRef<HTMLDivElement>(null);
  const [spot, setSpot] = useState<CardSpot | null>(null);
  const anchorRef = useRef(anchor);
  anchorRef.current = anchor;

  const place = () => {
    const element = cardRef.current;
    if (!element) return;
    const { width, height } = element.getBoundingClientRect();
    const next = placePreviewCard(
      anchorRef.current,
      { width, height },
      { width: window.innerWidth, height: window.innerHeight },
    );
    // Stored only when it moves, so placing never renders again and again.
    setSpot((last) => (last && last.left === next.left && last.top === next.top ? last : next));
  };

  // Before the screen is painted, after every rendering.
  useLayoutEffect(place);

  useEffect(() => {
    const element = cardRef.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    // Its own size changes too, for example once its image has loaded.
    const observer = new ResizeObserver(() => place());
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const content = previewCardContent(character, card);
  const showIcon = card.typeIcon && classTypeOf(character.className).image !== "";
  const entry = CLASS_TABLE.find((row) => row.name === character.className);
  const showTitle = content.name !== "" || showIcon || content.className !== "";

  return createPortal(
    <div
      ref={cardRef}
      className="hover-card portrait-preview"
      data-testid="portrait-preview"
      style={{
        left: spot?.left ?? HIDDEN_SPOT,
        top: spot?.top ?? HIDDEN_SPOT,
        visibility: spot ? "visible" : "hidden",
      }}
    >
      {card.portrait && character.portrait !== "" && (
        <ManagedImage className="character-hover" src={character.portrait} alt={character.name} />
      )}
      {showTitle && (
        <div className="preview-title">
          {content.name !== "" && <strong>{content.name}</strong>}
          {content.name !== "" && (showIcon || content.className !== "") && <span className="preview-sep">·</span>}
          {showIcon && <ClassTypeIcon className={character.className} />}
          {content.className !== "" && <span>{content.className}</span>}
        </div>
      )}
      {content.stats !== "" && <div className="preview-stats">{content.stats}</div>}
      {card.classImage && entry && <ManagedImage className="preview-class-art" src={entry.image} alt={entry.name} />}
    </div>,
    document.body,
  );
}
