// "Add from Roster": tick characters in and out of the Current Focus, one undo step per click.
import { Modal } from "../components/Modal";
import { sortCharacters } from "../model/legionRules";
import type { Character } from "../model/plannerData";

export interface FocusPickerDialogProps {
  characters: readonly Character[];
  focus: readonly string[];
  search: string;
  onSearchChange: (search: string) => void;
  onToggle: (id: string) => void;
  onClose: () => void;
}

export function FocusPickerDialog({
  characters,
  focus,
  search,
  onSearchChange,
  onToggle,
  onClose,
}: FocusPickerDialogProps) {
  // Plain lower-casing without trimming, as the roster's own search does.
  const needle = search.toLowerCase();
  const rows = sortCharacters(characters, "level").filter((character) =>
    `${character.name} ${character.className}`.toLowerCase().includes(needle),
  );
  return (
    <Modal title="Add from Roster" onClose={onClose}>
      <input
        aria-label="Find focus character"
        placeholder="Search roster…"
        value={search}
        onChange={(event) => onSearchChange(event.target.value)}
      />
      <div className="focus-picker">
        {rows.map((character) => (
          <label key={character.id} className="picker-row">
            <input type="checkbox" checked={focus.includes(character.id)} onChange={() => onToggle(character.id)} />
            <b>{character.name}</b>
            <span>{character.className}</span>
            <span>{character.level === null ? "Planned" : character.level}</span>
          </label>
        ))}
      </div>
      <footer>
        <button type="button" className="primary" onClick={onClose}>
          Done
        </button>
      </footer>
    </Modal>
  );
}
