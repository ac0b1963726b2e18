// The hover card of one slot: what the slot holds and its notes.
import { ManagedImage } from "../components/ManagedImage";
import type { EquipmentItem } from "../model/plannerData";

export function SlotCard({ slotName, item }: { slotName: string; item: EquipmentItem | undefined }) {
  return (
    <div className="slot-card">
      <strong>{slotName}</strong>
      {item ? (
        <>
          <ManagedImage className="item-hover" src={item.image} alt={item.name} />
          <strong>{item.name}</strong>
          <div className="notes">{item.notes === "" ? "No notes" : item.notes}</div>
        </>
      ) : (
        <div>Empty slot</div>
      )}
    </div>
  );
}
