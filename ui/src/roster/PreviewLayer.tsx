// Places the portrait preview card beside the hovered or selected row.
import type { Character, Settings } from "../model/plannerData";
import type { PreviewAnchor, PreviewCardHooks } from "./previewAnchor";
import { pointerAnchor, rowAnchor } from "./previewAnchor";

interface PreviewLayerProps {
  hooks: PreviewCardHooks;
  scroller: HTMLDivElement | null;
  settings: Settings;
  /** The hover target among the shown rows, or null. */
  hover: { id: string; x: number; y: number } | null;
  hoverCharacter: Character | undefined;
  selectedCharacter: Character | undefined;
  clickX: number;
}

function anchorOfRow(scroller: HTMLDivElement, id: string, x: number, center: boolean): PreviewAnchor | null {
  const row = [...scroller.querySelectorAll<HTMLElement>("tbody tr[data-character]")].find(
    (element) => element.dataset.character === id,
  );
  const head = scroller.querySelector("thead");
  if (!row || !head) return null;
  return rowAnchor(
    row.getBoundingClientRect(),
    head.getBoundingClientRect().bottom,
    scroller.getBoundingClientRect().bottom,
    x,
    center,
  );
}

export function PreviewLayer({
  hooks,
  scroller,
  settings,
  hover,
  hoverCharacter,
  selectedCharacter,
  clickX,
}: PreviewLayerProps) {
  if (!scroller) return null;
  const { hover: hoverOn, select, position } = settings.portraitPreview;
  const leftEdge = scroller.getBoundingClientRect().left + 4;
  let character: Character | undefined;
  let anchor: PreviewAnchor | null = null;
  if (hoverOn && hover && hoverCharacter) {
    character = hoverCharacter;
    anchor = position === "cursor" ? pointerAnchor(hover.x, hover.y) : anchorOfRow(scroller, hover.id, leftEdge, false);
  } else if (select && selectedCharacter) {
    character = selectedCharacter;
    anchor =
      position === "cursor"
        ? anchorOfRow(scroller, selectedCharacter.id, clickX, true)
        : anchorOfRow(scroller, selectedCharacter.id, leftEdge, false);
  }
  if (!character || !anchor || !hooks.hasContent(character, settings.portraitCard)) return null;
  const { Card } = hooks;
  return <Card character={character} card={settings.portraitCard} anchor={anchor} />;
}
