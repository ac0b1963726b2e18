// The root view: owns the planner session and lays out header, banners, main area and dialogs.
// Every view changes the data only through the session's commit, mutate and
// patchSettings, or through the character actions built on them.
import { useEffect, useMemo, useState, useSyncExternalStore, type CSSProperties, type MouseEvent } from "react";
import { confirmAction } from "../components/confirmAction";
import { IS_DESKTOP } from "../host/bridge";
import { destroyWindow, saveWindowState } from "../host/window";
import type { Density } from "../model/plannerData";
import { CharacterDialog } from "../character/CharacterDialog";
import { ClassReferenceTable } from "../classes/ClassReferenceTable";
import { CompactView } from "../compact/CompactView";
import { EquipmentView } from "../equipment/EquipmentView";
import { ImportDialog } from "../import/ImportDialog";
import { setImportedRoster } from "../import/importedRoster";
import { LegionSummary } from "../legion/LegionSummary";
import { makeCharacterActions } from "../roster/characterActions";
import { RosterTable } from "../roster/RosterTable";
import { PageTools } from "../tools/PageTools";
import { RefreshStatus } from "../portraits/RefreshStatus";
import { PORTRAIT_PREVIEW, usePortraitRefresh } from "../portraits/usePortraitRefresh";
import { PlannerSession } from "../storage/plannerSession";
import { storageBridge } from "../storage/storageBridge";
import { AppHeader } from "./AppHeader";
import { useButtonTitles } from "./buttonTitles";
import { ClosingDialog } from "./ClosingDialog";
import { makeCompactReturn, makeCompactToggle, CURRENT_WINDOW_OPS, type CompactWindowOps } from "./compactToggle";
import { ErrorBanner } from "./ErrorBanner";
import { FocusPickerDialog } from "./FocusPickerDialog";
import { Onboarding } from "./Onboarding";
import { useSettingsWiring } from "./settingsActions";
import { applyTheme } from "./theme";
import { useShellDialogs } from "./useShellDialogs";
import { useShowWindow } from "./useShowWindow";
import { useUndoKeys } from "./useUndoKeys";
import { useWindowLifecycle } from "./useWindowLifecycle";
import { SettingsDialog } from "../settings/SettingsDialog";
import { UpdateBanner } from "../update/UpdateBanner";
import { updateClient, type UpdateClient } from "../update/updateClient";
import { useUpdates } from "../update/useUpdates";

const ROW_HEIGHTS: Record<Density, string> = { Compact: "30px", Comfortable: "32px", Relaxed: "46px" };
const DEFAULT_ACCENT = "#6a9bff";

export interface AppProps {
  /** Tests hand in their own session; the page builds one over the storage bridge. */
  session?: PlannerSession;
  desktop?: boolean;
  windowOps?: CompactWindowOps;
  updates?: UpdateClient;
}

function defaultSession(): PlannerSession {
  return new PlannerSession(storageBridge, { saveWindowState, destroyWindow });
}

/** A click on the bare row (not on a child) clears the roster's selection. */
function deselectOnBareClick(event: MouseEvent<HTMLElement>): void {
  if (event.target === event.currentTarget) window.dispatchEvent(new Event("cv.deselect"));
}

export function App({
  session: given,
  desktop = IS_DESKTOP,
  windowOps = CURRENT_WINDOW_OPS,
  updates: client = updateClient,
}: AppProps) {
  const [session] = useState(() => given ?? defaultSession());
  const view = useSyncExternalStore(session.subscribe, session.getView);
  const { data, folder, loaded } = view;
  const { settings } = data;
  const hasFolder = folder !== "";
  const compact = hasFolder && settings.compact;

  // Kept for the whole run: the picker opens again with the last search.
  const [focusPickerSearch, setFocusPickerSearch] = useState("");
  const dialogs = useShellDialogs(settings.tab);
  const settingsWiring = useSettingsWiring(session, dialogs.close);
  const updates = useUpdates({
    client,
    desktop,
    loaded,
    folder,
    checkAtStart: settings.updateCheck,
    flushSaves: session.flushSaves,
    saveWindowState,
  });

  const actions = useMemo(
    () =>
      makeCharacterActions({
        mutate: session.mutate,
        currentData: () => session.currentData,
        confirm: confirmAction,
      }),
    [session],
  );
  const refresh = usePortraitRefresh(session, desktop);
  const toggleCompact = useMemo(() => makeCompactToggle(session, windowOps), [session, windowOps]);
  const compactReturn = useMemo(() => makeCompactReturn(session, windowOps), [session, windowOps]);

  useEffect(() => {
    void session.loadInitial();
  }, [session]);

  // The data's theme wins over the remembered one once the first load has ended.
  useEffect(() => {
    if (loaded) applyTheme(settings.theme);
  }, [loaded, settings.theme]);

  // Dialogs and cards placed directly in the body read the accent from the root element.
  useEffect(() => {
    document.documentElement.style.setProperty("--accent", settings.accent || DEFAULT_ACCENT);
  }, [settings.accent]);

  useEffect(() => {
    if (loaded && hasFolder && desktop) compactReturn();
  }, [loaded, hasFolder, desktop, compactReturn]);

  useButtonTitles();
  useShowWindow(desktop, loaded, session.showError);
  useUndoKeys(session.undoChange, session.redoChange);
  useWindowLifecycle(session, desktop);

  const density = settings.tab === "Current Focus" ? settings.focusDensity : settings.rosterDensity;
  const appStyle = { "--accent": settings.accent, "--row-height": ROW_HEIGHTS[density] ?? "32px" } as CSSProperties;

  let main;
  if (!loaded) {
    main = <div className="empty-state">Loading local data…</div>;
  } else if (!hasFolder) {
    main = <Onboarding desktop={desktop} switching={view.switchingFolder} onChoose={() => void session.chooseAnotherFolder()} />;
  } else if (compact) {
    main = <CompactView data={data} onUpdate={actions.upsertCharacter} onError={session.showError} />;
  } else {
    main = (
      <>
        <section className="command-row" onClick={deselectOnBareClick}>
          {/* ---- Legion summary: rank choice as one undoable change. ---- */}
          <LegionSummary
            data={data}
            onRankOverride={(value) =>
              session.mutate((draft) => {
                draft.rankOverride = value;
              })
            }
          />
          {/* ---- Page tools (fresh per tab), with the refresh run's status and button. ---- */}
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
        <main className="workspace">
          {(settings.tab === "Full Roster" || settings.tab === "Current Focus") && (
            // ---- Roster table (key: settings.tab, so each tab gets a fresh table). ----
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
          )}
          {settings.tab === "Equipment" && (
            <EquipmentView data={data} patchSettings={session.patchSettings} upsertCharacter={actions.upsertCharacter} />
          )}
          {settings.tab === "Classes" && (
            // ---- Classes tab: follows the settings that its page tools patch. ----
            <ClassReferenceTable data={data} />
          )}
        </main>
      </>
    );
  }

  const openDialog = dialogs.openDialog;
  return (
    <div className={compact ? "app compact-app" : "app"} data-density={density} style={appStyle}>
      <AppHeader
        compact={compact}
        hasFolder={hasFolder}
        tab={settings.tab}
        characterCount={data.characters.length}
        focusCount={data.focus.length}
        saveStatus={view.saveStatus}
        preview={!desktop}
        canUndo={view.canUndo}
        canRedo={view.canRedo}
        onSelectTab={(tab) => session.patchSettings({ tab })}
        onRetrySave={() => session.queueSave(session.currentData)}
        onUndo={session.undoChange}
        onRedo={session.redoChange}
        onToggleCompact={(wanted) => void toggleCompact(wanted)}
        onOpenSettings={() => {
          dialogs.openSettings();
          settingsWiring.loadBackupNames();
        }}
      />
      {view.errorText !== "" && <ErrorBanner text={view.errorText} onDismiss={session.dismissError} />}
      <UpdateBanner
        update={updates.update}
        dismissed={updates.bannerDismissed}
        onInstall={() => void updates.installAvailableUpdate()}
        onLater={updates.dismissBanner}
      />
      {main}
      {(openDialog.kind === "add" || openDialog.kind === "edit") && (
        <CharacterDialog
          character={openDialog.kind === "edit" ? openDialog.character : undefined}
          roster={data.characters}
          onSave={actions.upsertCharacter}
          onClose={dialogs.close}
        />
      )}
      {openDialog.kind === "import" && (
        <ImportDialog
          roster={data.characters}
          onImport={(characters) => session.mutate((draft) => setImportedRoster(draft, characters))}
          onClose={dialogs.close}
        />
      )}
      {openDialog.kind === "focus" && (
        <FocusPickerDialog
          characters={data.characters}
          focus={data.focus}
          search={focusPickerSearch}
          onSearchChange={setFocusPickerSearch}
          onToggle={actions.toggleFocus}
          onClose={dialogs.close}
        />
      )}
      {openDialog.kind === "settings" && (
        <SettingsDialog
          data={data}
          folder={folder}
          busy={view.switchingFolder}
          backupNames={settingsWiring.backupNames}
          patchSettings={session.patchSettings}
          update={updates.update}
          desktop={desktop}
          onCheckNow={() => void updates.checkUpdatesNow()}
          onInstall={() => {
            dialogs.close();
            updates.clearDismissed();
            void updates.installAvailableUpdate();
          }}
          onChooseFolder={() => void settingsWiring.chooseFolder()}
          onRestore={(name) => void settingsWiring.restoreBackup(name)}
          onClose={dialogs.close}
        />
      )}
      {(view.closing || view.closingError !== "") && (
        <ClosingDialog
          closing={view.closing}
          error={view.closingError}
          onCancel={session.cancelClose}
          onRetry={() => void session.requestClose(true)}
          onCloseWithoutSaving={() => void session.closeWithoutSaving()}
        />
      )}
    </div>
  );
}
