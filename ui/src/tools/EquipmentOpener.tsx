// The Equipment tab's tool: pick a character to open its equipment.
import type { Character } from "../model/plannerData";
import { ToolPopover } from "./ToolPopover";

const LABEL = "Open character equipment";

interface EquipmentOpenerProps {
  characters: readonly Character[];
  openEquipment(id: string): void;
}

export function EquipmentOpener({ characters, openEquipment }: EquipmentOpenerProps) {
  return (
    <ToolPopover icon="add" label={LABEL}>
      {/* Always back on "Choose character…": the select only starts an action. */}
      <select aria-label={LABEL} value="" onChange={(event) => openEquipment(event.currentTarget.value)}>
        <option value="">Choose character…</option>
        {characters.map((character) => (
          <option key={character.id} value={character.id}>
            {`${character.name} · ${character.className}`}
          </option>
        ))}
      </select>
    </ToolPopover>
  );
}
