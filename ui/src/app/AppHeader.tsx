// The header: brand, main tabs and the header actions.
import { deselectOnBareClick } from "../components/deselect";
import { ManagedImage } from "../components/ManagedImage";
import { ToolButton } from "../components/ToolButton";
import type { MainTab } from "../model/plannerData";
import { MainTabs } from "./MainTabs";
import { SaveIndicator } from "./SaveIndicator";

export interface AppHeaderProps {
  compact: boolean;
  hasFolder: boolean;
  tab: MainTab;
  characterCount: number;
  focusCount: number;
  saveStatus: string;
  preview: boolean;
  canUndo: boolean;
  canRedo: boolean;
  onSelectTab: (tab: MainTab) => void;
  onRetrySave: () => void;
  onUndo: () => void;
  onRedo: () => void;
  onToggleCompact: (compact: boolean) => void;
  onOpenSettings: () => void;
}

export function AppHeader(props: AppHeaderProps) {
  const { compact, hasFolder } = props;
  return (
    <header className="app-header" onClick={deselectOnBareClick}>
      <div className="brand">
        <ManagedImage src="/assets/App Icon/icon_48.png" alt="Corvanel" />
        <strong>{compact ? "Current Focus" : "Corvanel"}</strong>
        {compact && <span className="compact-count">{props.focusCount}</span>}
      </div>
      {!compact && (
        <MainTabs
          tab={props.tab}
          characterCount={props.characterCount}
          focusCount={props.focusCount}
          disabled={!hasFolder}
          onSelect={props.onSelectTab}
        />
      )}
      <div className="header-actions">
        <SaveIndicator status={props.saveStatus} preview={props.preview} />
        {props.saveStatus === "Save error" && (
          <button type="button" onClick={props.onRetrySave}>
            Retry save
          </button>
        )}
        <ToolButton icon="undo" label="Undo (Ctrl+Z)" disabled={!hasFolder || !props.canUndo} onClick={props.onUndo} />
        <ToolButton icon="redo" label="Redo (Ctrl+Y)" disabled={!hasFolder || !props.canRedo} onClick={props.onRedo} />
        {compact ? (
          <ToolButton
            icon="expand"
            label="Back to full view"
            disabled={!hasFolder}
            onClick={() => props.onToggleCompact(false)}
          />
        ) : (
          <ToolButton
            icon="compact"
            label="Compact focus view"
            disabled={!hasFolder}
            onClick={() => props.onToggleCompact(true)}
          />
        )}
        {!compact && (
          <ToolButton icon="settings" label="Settings" disabled={!hasFolder} onClick={props.onOpenSettings} />
        )}
      </div>
    </header>
  );
}
