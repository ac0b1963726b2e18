// The area below the header and banners: the loading note, the start page, the compact focus
// view, or the command row and the open tab's view.
import type { CharacterActions } from "../actions/characterActions";
import { ClassReferenceTable } from "../classes/ClassReferenceTable";
import { CompactView } from "../compact/CompactView";
import { deselectOnBareClick } from "../components/deselect";
import { EquipmentView } from "../equipment/EquipmentView";
import { LegionSummary } from "../legion/LegionSummary";
import { RefreshStatus } from "../portraits/RefreshStatus";
import { PORTRAIT_PREVIEW, usePortraitRefresh } from "../portraits/usePortraitRefresh";
import { RosterTable } from "../roster/RosterTable";
import type { PlannerSession, SessionView } from "../storage/plannerSession";
import { PageTools } from "../tools/PageTools";
import { Onboarding } from "./Onboarding";
import type { ShellDialogs } from "./useShellDialogs";

export interface MainAreaProps {
  session: PlannerSession;
  view: SessionView;
  desktop: boolean;
  /** A data folder is chosen and the compact focus view is on. */
  compact: boolean;
  actions: CharacterActions;
  dialogs: ShellDialogs;
  /** The portrait refresh run and its state. */
  refresh: ReturnType<typeof usePortraitRefresh>;
}

export function MainArea({ session, view, desktop, compact, actions, dialogs, refresh }: MainAreaProps) {
  const { data } = view;
  const { settings } = data;
  if (!view.loaded) return <div className="empty-state">Loading local data…</div>;
  if (view.folder === "") {
    return (
      <Onboarding
        desktop={desktop}
        switching={view.switchingFolder}
        onChoose={() => void session.folderActions.chooseAnotherFolder()}
      />
    );
  }
  if (compact) return <CompactView data={data} onUpdate={actions.upsertCharacter} onError={session.showError} />;

  let tabView = null;
  switch (settings.tab) {
    case "Full Roster":
    case "Current Focus":
      // Keyed by the tab, so each tab gets a fresh table.
      tabView = (
        <RosterTable
          key={settings.tab}
          tab={settings.tab}
          data={data}
          actions={actions}
          onError={session.showError}
          rememberScroll={session.rememberScroll}
          onEdit={dialogs.openEdit}
          preview={PORTRAIT_PREVIEW}
        />
      );
      break;
    case "Equipment":
      tabView = (
        <EquipmentView data={data} patchSettings={session.patchSettings} upsertCharacter={actions.upsertCharacter} />
      );
      break;
    case "Classes":
      tabView = <ClassReferenceTable data={data} />;
      break;
  }

  return (
    <>
      <section className="command-row" onClick={deselectOnBareClick}>
        <LegionSummary data={data} onRankOverride={actions.setRankOverride} />
        <PageTools
          data={data}
          patchSettings={session.patchSettings}
          onAdd={dialogs.openAdd}
          onImport={dialogs.openImport}
          openEquipment={actions.openEquipment}
          refresh={{
            status: <RefreshStatus status={refresh.state} onDismiss={refresh.run.dismiss} />,
            running: refresh.state.phase === "running",
            onToggle: () => void refresh.run.toggle(),
          }}
        />
      </section>
      <main className="workspace">{tabView}</main>
    </>
  );
}
