// The four main tabs; a click is a quiet settings change.
import { Icon } from "../components/Icon";
import type { IconName } from "../components/iconPaths";
import { MAIN_TABS, type MainTab } from "../model/plannerTypes";

const TAB_ICONS: Record<MainTab, IconName> = {
  "Full Roster": "roster",
  "Current Focus": "focus",
  Equipment: "armor",
  Classes: "classes",
};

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
      {MAIN_TABS.map((name) => {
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
            <Icon name={TAB_ICONS[name]} />
            <span>{name}</span>
            {count !== undefined && <span className="tab-count">{count}</span>}
          </button>
        );
      })}
    </nav>
  );
}
