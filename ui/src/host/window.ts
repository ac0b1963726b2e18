// Typed calls on the page's own window and its placement service.
// Sizes and positions are physical pixels, as the host reports them.
import { invokeHost, listenHost } from "./bridge";

export interface PhysicalSize {
  width: number;
  height: number;
}

export interface PhysicalPosition {
  x: number;
  y: number;
}

export interface MonitorInfo {
  name: string | null;
  size: PhysicalSize;
  position: PhysicalPosition;
  scale_factor: number;
  work_area: { position: PhysicalPosition; size: PhysicalSize };
}

// Flag sets of the window-state service: size 1, position 2, maximized 4,
// visible 8, decorations 16, fullscreen 32.
export const WINDOW_STATE_ALL = 63;
export const WINDOW_STATE_PLACEMENT = 39;
/** How long a leaving program waits for the window state to be saved. */
export const WINDOW_STATE_LIMIT_MS = 1500;

export const showWindow = (): Promise<void> => invokeHost<void>("window:show");
export const setWindowFocus = (): Promise<void> => invokeHost<void>("window:set_focus");
export const isWindowFocused = (): Promise<boolean> => invokeHost<boolean>("window:is_focused");
export const destroyWindow = (): Promise<void> => invokeHost<void>("window:destroy");

export const windowInnerSize = (): Promise<PhysicalSize> => invokeHost<PhysicalSize>("window:inner_size");
export const windowOuterSize = (): Promise<PhysicalSize> => invokeHost<PhysicalSize>("window:outer_size");
export const windowOuterPosition = (): Promise<PhysicalPosition> =>
  invokeHost<PhysicalPosition>("window:outer_position");
export const windowScaleFactor = (): Promise<number> => invokeHost<number>("window:scale_factor");
export const isWindowMaximized = (): Promise<boolean> => invokeHost<boolean>("window:is_maximized");
export const isWindowFullscreen = (): Promise<boolean> => invokeHost<boolean>("window:is_fullscreen");
export const maximizeWindow = (): Promise<void> => invokeHost<void>("window:maximize");
export const unmaximizeWindow = (): Promise<void> => invokeHost<void>("window:unmaximize");
export const setWindowFullscreen = (fullscreen: boolean): Promise<void> =>
  invokeHost<void>("window:set_fullscreen", { fullscreen });
export const currentMonitor = (): Promise<MonitorInfo | null> =>
  invokeHost<MonitorInfo | null>("window:current_monitor");
export const primaryMonitor = (): Promise<MonitorInfo | null> =>
  invokeHost<MonitorInfo | null>("window:primary_monitor");

/** Sets the inner size. */
export const setWindowSize = (size: PhysicalSize): Promise<void> =>
  invokeHost<void>("window:set_size", { width: size.width, height: size.height });
/** Sets the minimum inner size. */
export const setWindowMinSize = (size: PhysicalSize): Promise<void> =>
  invokeHost<void>("window:set_min_size", { width: size.width, height: size.height });
export const setWindowPosition = (position: PhysicalPosition): Promise<void> =>
  invokeHost<void>("window:set_position", { x: position.x, y: position.y });

export const saveWindowState = (flags: number): Promise<void> =>
  invokeHost<void>("window_state:save_window_state", { flags });

export const restartProcess = (): Promise<void> => invokeHost<void>("process:restart");

/** The host holds every close request of the window and reports it here. */
export const onCloseRequested = (handler: () => void): (() => void) =>
  listenHost("window:close_requested", () => handler());

export const onFocusChanged = (handler: (focused: boolean) => void): (() => void) =>
  listenHost("window:focus_changed", (payload) => handler(payload === true));
