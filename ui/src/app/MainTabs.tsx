// The four main tabs; a click is a quiet settings change.
import { Icon } from "../components/Icon";
import type { IconName } from "../components/iconPaths";
import type { MainTab } from "../model/plannerData";

const TABS: readonly { name: MainTab; icon: IconName }[] = [
  { name: "Full Roster", icon: "roster" },
  { name: "Current Focus", icon: "focus" },
  { name: "Equipment", icon: "armor" },
  { name: "Classes", icon: "classes" },
];

export interface MainTabsProps {
  tab: MainTab;
  characterCount: number;
  focusCount: number;
  disabled: boolean;
  onSelect: (tab: MainTab) => void;
}

export function MainTabs({ tab, characterCount, focusCount, disabled, onSelect }: MainTabsProps) {
  const counts: Partial<Record<MainTab, number>> = { "Full Roster": characterCount, "Current Focus": focusCount };
  return (
    <nav className="main-tabs" aria-label="Main navigation">
      {TABS.map(({ name, icon }) => {
        const active = name === tab;
        const count = counts[name];
        return (
          <button
            key={name}
            type="button"
            title={name}
            className={active ? "active" : undefined}
            aria-current={active ? "page" : undefined}
            disabled={disabled}
            onClick={() => onSelect(name)}
          >
            <Icon name={icon} />
            <span>{name}</span>
            {count !== undefined && <span className="tab-count">{count}</span>}
          </button>
        );
      })}
    </nav>
  );
}
