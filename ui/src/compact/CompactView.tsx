// The compact window's content: the Current Focus characters as cards.
import type { CSSProperties } from "react";
import type { Character, PlannerData } from "../model/plannerData";
import { focusCharacters } from "../model/focusCharacters";
import { COMPACT_LAYOUT } from "../window/windowSizing";
import { CompactCard } from "./CompactCard";

export interface CompactViewProps {
  data: PlannerData;
  onUpdate(character: Character): void;
  onError(message: string): void;
}

// The window size is worked out from the same numbers, so the grid fills it exactly.
const CARD_VARIABLES = {
  "--card-width": `${COMPACT_LAYOUT.cardWidth}px`,
  "--card-height": `${COMPACT_LAYOUT.cardHeight}px`,
  "--card-gap": `${COMPACT_LAYOUT.gap}px`,
  "--card-padding": `${COMPACT_LAYOUT.padding}px`,
} as CSSProperties;

export function CompactView({ data, onUpdate, onError }: CompactViewProps) {
  const characters = focusCharacters(data);
  return (
    <main className="compact-view" style={CARD_VARIABLES}>
      {characters.length > 0 ? (
        <div className="compact-grid">
          {characters.map((character) => (
            <CompactCard
              key={character.id}
              character={character}
              roster={data.characters}
              onUpdate={onUpdate}
              onError={onError}
            />
          ))}
        </div>
      ) : (
        <div className="compact-empty">
          <p>No characters in Current Focus.</p>
          <p className="muted">
            Return to the full view and add characters from the Full Roster (right-click → Add to Current Focus).
          </p>
        </div>
      )}
    </main>
  );
}
