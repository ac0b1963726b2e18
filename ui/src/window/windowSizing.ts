// Window sizes: the default size fitted to the monitor's work area, the compact window and
// the moves between them. The host reports and takes physical pixels; sizes kept in the
// settings are logical (physical = logical × scale).
import { IS_DESKTOP } from "../host/bridge";
import {
  currentMonitor,
  isWindowFullscreen,
  isWindowMaximized,
  maximizeWindow,
  primaryMonitor,
  saveWindowState,
  setWindowFullscreen,
  setWindowMinSize,
  setWindowPosition,
  setWindowSize,
  unmaximizeWindow,
  windowInnerSize,
  windowOuterPosition,
  windowOuterSize,
  windowScaleFactor,
  WINDOW_STATE_PLACEMENT,
  type MonitorInfo,
} from "../host/window";
import type { WindowSize } from "../model/plannerData";

export interface Size {
  width: number;
  height: number;
}

export interface Position {
  x: number;
  y: number;
}

export interface WorkArea {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface FittedWindow {
  /** Physical inner size. */
  width: number;
  height: number;
  /** Logical minimum size, never more than fits on the screen. */
  minWidth: number;
  minHeight: number;
}

export const DEFAULT_WINDOW: Size = { width: 1540, height: 950 };
export const MIN_NORMAL_WINDOW: Size = { width: 900, height: 620 };
export const COMPACT_LAYOUT = {
  columns: 2,
  rows: 4,
  cardWidth: 300,
  cardHeight: 112,
  gap: 10,
  padding: 12,
  header: 46,
  scrollbar: 12,
} as const;
/** A fixed number, not derived from the layout. */
export const COMPACT_MIN_HEIGHT = 320;

export const INVALID_WORK_AREA = "Cannot determine a valid monitor work area.";
export const DESKTOP_ONLY = "Window resizing is available in the desktop application only.";
export const NO_MONITOR = "No monitor is available.";

export function compactWindowSize(): Size {
  const { columns, rows, cardWidth, cardHeight, gap, padding, header, scrollbar } = COMPACT_LAYOUT;
  return {
    width: 2 * padding + columns * cardWidth + (columns - 1) * gap + scrollbar,
    height: header + 2 * padding + rows * cardHeight + (rows - 1) * gap,
  };
}

function checkWorkArea(area: WorkArea, scale: number, frame: Size): void {
  const finite = [area.x, area.y, area.width, area.height, frame.width, frame.height].every(Number.isFinite);
  if (!Number.isFinite(scale) || scale <= 0 || !finite || area.width <= 0 || area.height <= 0) {
    throw new Error(INVALID_WORK_AREA);
  }
}

export function fitWindowToWorkArea(area: WorkArea, scale: number, frame: Size): FittedWindow {
  checkWorkArea(area, scale, frame);
  const margin = Math.min(Math.round(8 * scale), Math.floor(Math.min(area.width, area.height) / 8));
  const width = Math.max(
    1,
    Math.min(Math.round(DEFAULT_WINDOW.width * scale), Math.floor(area.width - 2 * margin - Math.max(0, frame.width))),
  );
  const height = Math.max(
    1,
    Math.min(
      Math.round(DEFAULT_WINDOW.height * scale),
      Math.floor(area.height - 2 * margin - Math.max(0, frame.height)),
    ),
  );
  return {
    width,
    height,
    minWidth: Math.min(MIN_NORMAL_WINDOW.width, width / scale),
    minHeight: Math.min(MIN_NORMAL_WINDOW.height, height / scale),
  };
}

export function centerInArea(area: WorkArea, outer: Size): Position {
  return {
    x: Math.round(area.x + Math.max(0, (area.width - outer.width) / 2)),
    y: Math.round(area.y + Math.max(0, (area.height - outer.height) / 2)),
  };
}

/** The window operations that the default restore needs, for the window being restored. */
export interface WindowOperations {
  monitor(): Promise<{ area: WorkArea; scale: number }>;
  fullscreen(): Promise<boolean>;
  maximized(): Promise<boolean>;
  setFullscreen(fullscreen: boolean): Promise<void>;
  unmaximize(): Promise<void>;
  /** Physical. */
  inner(): Promise<Size>;
  /** Physical, frame included. */
  outer(): Promise<Size>;
  /** Logical. */
  minimum(size: Size): Promise<void>;
  /** Physical. */
  resize(size: Size): Promise<void>;
  /** Physical, the outer top-left corner. */
  position(position: Position): Promise<void>;
  /** Saves the placement with the flag set 39. */
  save(): Promise<void>;
}

/** Fits, centres and saves the default size; gives it in logical pixels. */
export async function restoreDefaultWindowSize(ops: WindowOperations): Promise<Size> {
  const { area, scale } = await ops.monitor();
  checkWorkArea(area, scale, { width: 0, height: 0 });
  if (await ops.fullscreen()) await ops.setFullscreen(false);
  if (await ops.maximized()) await ops.unmaximize();
  const inner = await ops.inner();
  const outer = await ops.outer();
  const frame = { width: Math.max(0, outer.width - inner.width), height: Math.max(0, outer.height - inner.height) };
  const fitted = fitWindowToWorkArea(area, scale, frame);
  await ops.minimum({ width: fitted.minWidth, height: fitted.minHeight });
  await ops.resize({ width: fitted.width, height: fitted.height });
  await ops.position(centerInArea(area, await ops.outer()));
  await ops.save();
  return { width: Math.round(fitted.width / scale), height: Math.round(fitted.height / scale) };
}

function workAreaOf(monitor: MonitorInfo): WorkArea {
  const { position, size } = monitor.work_area;
  return { x: position.x, y: position.y, width: size.width, height: size.height };
}

async function windowMonitor(): Promise<MonitorInfo | null> {
  return (await currentMonitor()) ?? (await primaryMonitor());
}

// The host sets minimum sizes and sizes in physical pixels only.
async function physical(size: Size): Promise<Size> {
  const scale = await windowScaleFactor();
  return { width: Math.round(size.width * scale), height: Math.round(size.height * scale) };
}

const currentWindowOperations: WindowOperations = {
  monitor: async () => {
    const monitor = await windowMonitor();
    if (!monitor) throw new Error(NO_MONITOR);
    return { area: workAreaOf(monitor), scale: monitor.scale_factor };
  },
  fullscreen: isWindowFullscreen,
  maximized: isWindowMaximized,
  setFullscreen: setWindowFullscreen,
  unmaximize: unmaximizeWindow,
  inner: windowInnerSize,
  outer: windowOuterSize,
  minimum: async (size) => setWindowMinSize(await physical(size)),
  resize: setWindowSize,
  position: setWindowPosition,
  save: () => saveWindowState(WINDOW_STATE_PLACEMENT),
};

/** "Restore default window size" of the Settings dialog, on the current window. */
export async function restoreDefaultWindow(): Promise<Size> {
  if (!IS_DESKTOP) throw new Error(DESKTOP_ONLY);
  return restoreDefaultWindowSize(currentWindowOperations);
}

/** Moves the window back inside the work area of its monitor; without a monitor, does nothing. */
export async function keepWindowOnScreen(): Promise<void> {
  const monitor = await windowMonitor();
  if (!monitor) return;
  const area = workAreaOf(monitor);
  const { x, y } = await windowOuterPosition();
  const { width, height } = await windowOuterSize();
  const nextX = Math.min(Math.max(x, area.x), area.x + Math.max(0, area.width - width));
  const nextY = Math.min(Math.max(y, area.y), area.y + Math.max(0, area.height - height));
  if (nextX !== x || nextY !== y) await setWindowPosition({ x: nextX, y: nextY });
}

/** Shrinks the window to the compact size; gives the normal window when asked to remember it. */
export async function enterCompactWindow(remember: boolean): Promise<WindowSize | null> {
  if (!IS_DESKTOP) return null;
  let remembered: WindowSize | null = null;
  if (remember) {
    const scale = await windowScaleFactor();
    const maximized = await isWindowMaximized();
    const inner = await windowInnerSize();
    remembered = { width: Math.round(inner.width / scale), height: Math.round(inner.height / scale), maximized };
  }
  if (await isWindowFullscreen()) await setWindowFullscreen(false);
  if (await isWindowMaximized()) await unmaximizeWindow();
  const compact = compactWindowSize();
  await setWindowMinSize(await physical({ width: compact.width, height: COMPACT_MIN_HEIGHT }));
  await setWindowSize(await physical(compact));
  await keepWindowOnScreen();
  return remembered;
}

/** Returns to the remembered normal window, or to the fitted default when there is none. */
export async function leaveCompactWindow(normal: WindowSize | null): Promise<void> {
  if (!IS_DESKTOP) return;
  await setWindowMinSize(await physical(MIN_NORMAL_WINDOW));
  if (normal === null) {
    await restoreDefaultWindow();
    return;
  }
  await setWindowSize(
    await physical({
      width: Math.max(MIN_NORMAL_WINDOW.width, normal.width),
      height: Math.max(MIN_NORMAL_WINDOW.height, normal.height),
    }),
  );
  await keepWindowOnScreen();
  if (normal.maximized) await maximizeWindow();
}
