// The shell's portrait refresh run, and what the page tools and the roster take from it.
import { useMemo, useSyncExternalStore } from "react";
import { imageBridge } from "../images/imageBridge";
import type { PreviewCardHooks } from "../roster/previewAnchor";
import { previewCardHasContent } from "./previewCard";
import { PortraitPreviewCard } from "./PortraitPreviewCard";
import { PortraitRefreshRun, type RefreshSession } from "./portraitRefreshRun";

export const PORTRAIT_PREVIEW: PreviewCardHooks = { Card: PortraitPreviewCard, hasContent: previewCardHasContent };

export function usePortraitRefresh(session: RefreshSession, desktop: boolean) {
  const run = useMemo(
    () => new PortraitRefreshRun(session, (name, current) => imageBridge.fetchRankingPortrait(name, current), desktop),
    [session, desktop],
  );
  const state = useSyncExternalStore(run.subscribe, run.getState);
  return { run, state };
}
