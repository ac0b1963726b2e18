// The 25 slots around the character's portrait.
import { HoverCard } from "../components/HoverCard";
import { ManagedImage } from "../components/ManagedImage";
import { EQUIPMENT_SLOTS, slotGridColumn, slotItem } from "../model/equipmentSlots";
import type { Character } from "../model/plannerData";
import { SlotCard } from "./SlotCard";

interface EquipmentBoardProps {
  character: Character;
  onEditSlot(slotName: string): void;
}

export function EquipmentBoard({ character, onEditSlot }: EquipmentBoardProps) {
  return (
    <div className="equipment-board">
      <div className="character-preview">
        <ManagedImage src={character.portrait} alt={character.name} />
        <strong>{character.name}</strong>
        <span className="character-line">
          {character.level === null
            ? `${character.className} · Planned`
            : `${character.className} · ${character.level}`}
        </span>
      </div>
      {EQUIPMENT_SLOTS.map((slot) => {
        const item = slotItem(character, slot.name);
        return (
          <div
            key={slot.name}
            className="equipment-slot-wrap"
            style={{ gridColumn: slotGridColumn(slot.column), gridRow: slot.row }}
          >
            <HoverCard content={<SlotCard slotName={slot.name} item={item} />}>
              <button
                type="button"
                className={item ? "equipment-slot filled" : "equipment-slot"}
                aria-label={`Edit ${slot.name}`}
                onClick={() => onEditSlot(slot.name)}
              >
                {item ? <ManagedImage src={item.image} alt={item.name} /> : <span className="empty-slot-mark">+</span>}
                <span className="slot-name">{slot.name}</span>
              </button>
            </HoverCard>
          </div>
        );
      })}
    </div>
  );
}
