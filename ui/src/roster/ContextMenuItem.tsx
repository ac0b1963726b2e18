// One entry of a context menu: an icon and a text; the menu's layer closes after the action.
import type { IconName } from "../components/iconPaths";
import { Icon } from "../components/Icon";

interface ContextMenuItemProps {
  icon: IconName;
  label: string;
  danger?: boolean;
  onSelect(): void;
}

export function ContextMenuItem({ icon, label, danger = false, onSelect }: ContextMenuItemProps) {
  return (
    <button type="button" role="menuitem" className={danger ? "danger" : undefined} onClick={onSelect}>
      <Icon name={icon} />
      <span>{label}</span>
    </button>
  );
}
