// Beside the board: how many slots are recorded and every item, in the map's own key order.
import { EQUIPMENT_SLOTS } from "../model/equipmentSlots";
import type { Character } from "../model/plannerData";

interface EquipmentSummaryProps {
  character: Character;
  onEditSlot(slotName: string): void;
}

export function EquipmentSummary({ character, onEditSlot }: EquipmentSummaryProps) {
  // The map's order (file order, then new keys last), never the board's.
  const entries = Object.entries(character.equipment);
  return (
    <aside className="equipment-summary">
      <h2>{character.name}</h2>
      <div className="muted">{`${entries.length} / ${EQUIPMENT_SLOTS.length} slots recorded`}</div>
      <p>Click a slot to add or edit an item. Hover for notes.</p>
      <div className="item-list">
        {entries.map(([slotName, item]) => (
          <button key={slotName} type="button" onClick={() => onEditSlot(slotName)}>
            <span className="item-slot">{slotName}</span>
            <span className="item-name">{item.name}</span>
          </button>
        ))}
      </div>
    </aside>
  );
}
