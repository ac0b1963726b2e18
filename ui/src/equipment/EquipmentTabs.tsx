// The strip of open characters: choose one, or close its tab.
import type { Character } from "../model/plannerData";

interface EquipmentTabsProps {
  characters: readonly Character[];
  activeId: string;
  onChoose(id: string): void;
  onClose(id: string): void;
}

export function EquipmentTabs({ characters, activeId, onChoose, onClose }: EquipmentTabsProps) {
  return (
    <div className="equipment-tabs">
      {characters.map((character) => (
        <div key={character.id} className={character.id === activeId ? "equipment-tab active" : "equipment-tab"}>
          <button type="button" onClick={() => onChoose(character.id)}>
            {character.name}
          </button>
          <button type="button" aria-label={`Close equipment ${character.name}`} onClick={() => onClose(character.id)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}
