// The Equipment tab: open characters in tabs, one character's board and summary, and the item dialog.
import { useState } from "react";
import { closeEquipmentTab, openEquipmentCharacters, slotItem, withSlotItem } from "../model/equipmentSlots";
import type { Character, PlannerData, Settings } from "../model/plannerData";
import { EquipmentBoard } from "./EquipmentBoard";
import { EquipmentItemDialog } from "./EquipmentItemDialog";
import { EquipmentSummary } from "./EquipmentSummary";
import { EquipmentTabs } from "./EquipmentTabs";

export interface EquipmentViewProps {
  data: PlannerData;
  /** Quiet and never undone. */
  patchSettings(patch: Partial<Settings>): void;
  /** One undoable change of the character with the same id. */
  upsertCharacter(character: Character): void;
}

export function EquipmentView({ data, patchSettings, upsertCharacter }: EquipmentViewProps) {
  const [editedSlot, setEditedSlot] = useState("");
  const { settings } = data;
  const tabs = openEquipmentCharacters(data);
  const active = data.characters.find((character) => character.id === settings.equipmentActive);

  return (
    <>
      <EquipmentTabs
        characters={tabs}
        activeId={settings.equipmentActive}
        onChoose={(id) => patchSettings({ equipmentActive: id })}
        onClose={(id) => patchSettings(closeEquipmentTab(settings, id))}
      />
      {active ? (
        <div className="equipment-page">
          <EquipmentBoard character={active} onEditSlot={setEditedSlot} />
          <EquipmentSummary character={active} onEditSlot={setEditedSlot} />
          {editedSlot !== "" && (
            <EquipmentItemDialog
              // Made afresh for every character and slot.
              key={`${active.id}\n${editedSlot}`}
              slotName={editedSlot}
              item={slotItem(active, editedSlot)}
              onSave={(item) => upsertCharacter(withSlotItem(active, editedSlot, item))}
              onClose={() => setEditedSlot("")}
            />
          )}
        </div>
      ) : (
        <div className="empty-state">Open a character to manage equipment.</div>
      )}
    </>
  );
}
