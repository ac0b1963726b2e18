// The roster's row actions, offered in a context menu.
import type { CharacterActions } from "../actions/characterActions";
import type { Character } from "../model/plannerData";
import { ContextMenu } from "./ContextMenu";
import { ContextMenuItem } from "./ContextMenuItem";

interface RosterMenuProps {
  character: Character;
  x: number;
  y: number;
  /** The milestone level of the cell the menu was opened on, or null. */
  level: number | null;
  focus: readonly string[];
  /** Current Focus in manual order: the menu also moves rows. */
  manualOrder: boolean;
  actions: CharacterActions;
  onEdit(character: Character): void;
  onClose(): void;
}

export function RosterMenu({ character, x, y, level, focus, manualOrder, actions, onEdit, onClose }: RosterMenuProps) {
  const { id } = character;
  const focusIndex = focus.indexOf(id);
  const inFocus = focusIndex >= 0;
  const moveTo = (targetIndex: number) => {
    if (inFocus && targetIndex >= 0 && targetIndex < focus.length) actions.reorderFocus(id, focus[targetIndex]);
  };
  return (
    <ContextMenu x={x} y={y} onClose={onClose}>
      {level !== null && (
        <ContextMenuItem
          icon="target"
          label={`Set goal to level ${level}`}
          onSelect={() => actions.upsertCharacter({ ...character, goalLevel: level })}
        />
      )}
      {character.goalLevel !== null && (
        <ContextMenuItem
          icon="untarget"
          label="Clear goal"
          onSelect={() => actions.upsertCharacter({ ...character, goalLevel: null })}
        />
      )}
      <ContextMenuItem
        icon={inFocus ? "unstar" : "star"}
        label={inFocus ? "Remove from Current Focus" : "Add to Current Focus"}
        onSelect={() => actions.toggleFocus(id)}
      />
      <ContextMenuItem icon="armor" label="View Equipment" onSelect={() => actions.openEquipment(id)} />
      <ContextMenuItem icon="pencil" label="Edit" onSelect={() => onEdit(character)} />
      {manualOrder && (
        <>
          <ContextMenuItem icon="up" label="Move up" onSelect={() => moveTo(focusIndex - 1)} />
          <ContextMenuItem icon="down" label="Move down" onSelect={() => moveTo(focusIndex + 1)} />
        </>
      )}
      <ContextMenuItem icon="close" label="Delete" danger onSelect={() => void actions.deleteCharacter(id)} />
    </ContextMenu>
  );
}
