// The root view: owns the planner session and lays out header, banners, main area and dialogs.
// Every view changes the data only through the session's commit, mutate and
// patchSettings, or through the character actions built on them.
import { useEffect, useMemo, useState, useSyncExternalStore, type CSSProperties } from "react";
import { makeCharacterActions } from "../actions/characterActions";
import {
  makeCompactReturn,
  makeCompactToggle,
  CURRENT_WINDOW_OPS,
  type CompactWindowOps,
} from "../actions/compactToggle";
import { confirmAction } from "../components/confirmAction";
import { IS_DESKTOP } from "../host/bridge";
import { destroyWindow, saveWindowState } from "../host/window";
import type { Density } from "../model/plannerData";
import { usePortraitRefresh } from "../portraits/usePortraitRefresh";
import { PlannerSession } from "../storage/plannerSession";
import { storageBridge } from "../storage/storageBridge";
import { AppHeader } from "./AppHeader";
import { useButtonTitles } from "./buttonTitles";
import { DialogHost } from "./DialogHost";
import { ErrorBanner } from "./ErrorBanner";
import { MainArea } from "./MainArea";
import { useSettingsWiring } from "./settingsActions";
import { applyTheme } from "./theme";
import { useShellDialogs } from "./useShellDialogs";
import { useShowWindow } from "./useShowWindow";
import { useUndoKeys } from "./useUndoKeys";
import { useWindowLifecycle } from "./useWindowLifecycle";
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

  const dialogs = useShellDialogs(settings.tab);
  const settingsWiring = useSettingsWiring(session.folderActions, dialogs.close);
  const updates = useUpdates({
    client,
    desktop,
    loaded,
    folder,
    checkAtStart: settings.updateCheck,
    flushSaves: session.saveChain.flushSaves,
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
    void session.folderActions.loadInitial();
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
        onRetrySave={session.saveChain.retry}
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
      <MainArea
        session={session}
        view={view}
        desktop={desktop}
        compact={compact}
        actions={actions}
        dialogs={dialogs}
        refresh={refresh}
      />
      <DialogHost
        session={session}
        view={view}
        desktop={desktop}
        actions={actions}
        dialogs={dialogs}
        settingsWiring={settingsWiring}
        updates={updates}
      />
    </div>
  );
}
