import { beforeEach, describe, expect, it, vi } from "vitest";
import type { MonitorInfo } from "../host/window";

// A window on one monitor, in physical pixels, as the host would report it.
const fake = vi.hoisted(() => ({
  desktop: true,
  scale: 1,
  monitor: null as MonitorInfo | null,
  primary: null as MonitorInfo | null,
  x: 0,
  y: 0,
  inner: { width: 1540, height: 950 },
  frame: { width: 0, height: 0 },
  min: { width: 0, height: 0 },
  maximized: false,
  fullscreen: false,
  calls: [] as string[],
}));

vi.mock("../host/bridge", () => ({
  get IS_DESKTOP() {
    return fake.desktop;
  },
}));

vi.mock("../host/window", () => {
  const log = (call: string) => fake.calls.push(call);
  const outer = () => ({ width: fake.inner.width + fake.frame.width, height: fake.inner.height + fake.frame.height });
  return {
    WINDOW_STATE_PLACEMENT: 39,
    currentMonitor: async () => fake.monitor,
    primaryMonitor: async () => fake.primary,
    windowScaleFactor: async () => fake.scale,
    isWindowMaximized: async () => fake.maximized,
    isWindowFullscreen: async () => fake.fullscreen,
    windowInnerSize: async () => ({ ...fake.inner }),
    windowOuterSize: async () => outer(),
    windowOuterPosition: async () => ({ x: fake.x, y: fake.y }),
    maximizeWindow: async () => {
      log("maximize");
      fake.maximized = true;
    },
    unmaximizeWindow: async () => {
      log("unmaximize");
      fake.maximized = false;
    },
    setWindowFullscreen: async (on: boolean) => {
      log(`fullscreen ${on}`);
      fake.fullscreen = on;
    },
    setWindowMinSize: async (size: { width: number; height: number }) => {
      log(`min ${size.width}x${size.height}`);
      fake.min = size;
    },
    setWindowSize: async (size: { width: number; height: number }) => {
      log(`size ${size.width}x${size.height}`);
      fake.inner = { width: Math.max(size.width, fake.min.width), height: Math.max(size.height, fake.min.height) };
    },
    setWindowPosition: async (position: { x: number; y: number }) => {
      log(`position ${position.x},${position.y}`);
      fake.x = position.x;
      fake.y = position.y;
    },
    saveWindowState: async (flags: number) => log(`save ${flags}`),
  };
});

import {
  centerInArea,
  compactWindowSize,
  enterCompactWindow,
  fitWindowToWorkArea,
  keepWindowOnScreen,
  leaveCompactWindow,
  restoreDefaultWindow,
  restoreDefaultWindowSize,
  type WindowOperations,
} from "./windowSizing";

function monitor(width: number, height: number, scale = 1, x = 0, y = 0): MonitorInfo {
  return {
    name: "screen",
    size: { width, height: height + 40 },
    position: { x, y },
    scale_factor: scale,
    work_area: { position: { x, y }, size: { width, height } },
  };
}

beforeEach(() => {
  Object.assign(fake, {
    desktop: true,
    scale: 1,
    monitor: monitor(1920, 1040),
    primary: null,
    x: 100,
    y: 80,
    inner: { width: 1540, height: 950 },
    frame: { width: 0, height: 0 },
    min: { width: 0, height: 0 },
    maximized: false,
    fullscreen: false,
    calls: [],
  });
});

describe("compactWindowSize", () => {
  it("gives room for two columns of four cards", () => {
    expect(compactWindowSize()).toEqual({ width: 646, height: 548 });
  });
});

describe("fitWindowToWorkArea", () => {
  it.each([
    { area: [1920, 1040], scale: 1, frame: [16, 39], fitted: [1540, 950, 900, 620] },
    { area: [2560, 1400], scale: 1.5, frame: [0, 0], fitted: [2310, 1376, 900, 620] },
    { area: [1280, 720], scale: 1.5, frame: [0, 0], fitted: [1256, 696, 1256 / 1.5, 464] },
    { area: [100, 60], scale: 1, frame: [0, 0], fitted: [86, 46, 86, 46] },
    { area: [30, 20], scale: 1, frame: [40, 40], fitted: [1, 1, 1, 1] },
  ])("fits $area at scale $scale with frame $frame", ({ area, scale, frame, fitted }) => {
    const result = fitWindowToWorkArea({ x: 0, y: 0, width: area[0], height: area[1] }, scale, {
      width: frame[0],
      height: frame[1],
    });
    expect([result.width, result.height, result.minWidth, result.minHeight]).toEqual(fitted);
  });

  it.each([
    { scale: 0, area: [1920, 1040], frame: [0, 0] },
    { scale: -1, area: [1920, 1040], frame: [0, 0] },
    { scale: Number.NaN, area: [1920, 1040], frame: [0, 0] },
    { scale: 1, area: [0, 1040], frame: [0, 0] },
    { scale: 1, area: [1920, Number.POSITIVE_INFINITY], frame: [0, 0] },
    { scale: 1, area: [1920, 1040], frame: [Number.NaN, 0] },
  ])("refuses scale $scale, area $area, frame $frame", ({ scale, area, frame }) => {
    expect(() =>
      fitWindowToWorkArea({ x: 0, y: 0, width: area[0], height: area[1] }, scale, {
        width: frame[0],
        height: frame[1],
      }),
    ).toThrow("Cannot determine a valid monitor work area.");
  });
});

describe("centerInArea", () => {
  it("centres, rounding halves up, and pins a window larger than the area to its edges", () => {
    expect(centerInArea({ x: 10, y: 20, width: 1921, height: 1040 }, { width: 1540, height: 990 })).toEqual({
      x: 201,
      y: 45,
    });
    expect(centerInArea({ x: -1920, y: 0, width: 800, height: 600 }, { width: 1000, height: 700 })).toEqual({
      x: -1920,
      y: 0,
    });
  });
});

function recordingOps(overrides: Partial<WindowOperations> = {}): { ops: WindowOperations; calls: string[] } {
  const calls: string[] = [];
  let inner = { width: 1920, height: 1001 };
  const ops: WindowOperations = {
    monitor: async () => ({ area: { x: 0, y: 0, width: 1920, height: 1040 }, scale: 1 }),
    fullscreen: async () => false,
    maximized: async () => true,
    setFullscreen: async (on) => void calls.push(`fullscreen ${on}`),
    unmaximize: async () => void calls.push("unmaximize"),
    inner: async () => inner,
    outer: async () => ({ width: inner.width + 16, height: inner.height + 39 }),
    minimum: async (size) => void calls.push(`min ${size.width}x${size.height}`),
    resize: async (size) => {
      calls.push(`size ${size.width}x${size.height}`);
      inner = size;
    },
    position: async (position) => void calls.push(`position ${position.x},${position.y}`),
    save: async () => void calls.push("save 39"),
    ...overrides,
  };
  return { ops, calls };
}

describe("restoreDefaultWindowSize", () => {
  it("unmaximizes, resizes, centres and saves a maximized window", async () => {
    const { ops, calls } = recordingOps();
    await expect(restoreDefaultWindowSize(ops)).resolves.toEqual({ width: 1540, height: 950 });
    expect(calls).toEqual(["unmaximize", "min 900x620", "size 1540x950", "position 182,26", "save 39"]);
  });

  it("leaves fullscreen first", async () => {
    const { ops, calls } = recordingOps({ fullscreen: async () => true, maximized: async () => false });
    await restoreDefaultWindowSize(ops);
    expect(calls[0]).toBe("fullscreen false");
  });

  it.each([{ scale: 0 }, { scale: Number.NaN }])("refuses scale $scale before changing anything", async ({ scale }) => {
    const { ops, calls } = recordingOps({
      fullscreen: async () => true,
      monitor: async () => ({ area: { x: 0, y: 0, width: 1920, height: 1040 }, scale }),
    });
    await expect(restoreDefaultWindowSize(ops)).rejects.toThrow("Cannot determine a valid monitor work area.");
    expect(calls).toEqual([]);
  });

  it("refuses an empty work area before changing anything", async () => {
    const { ops, calls } = recordingOps({
      monitor: async () => ({ area: { x: 0, y: 0, width: 0, height: 1040 }, scale: 1 }),
    });
    await expect(restoreDefaultWindowSize(ops)).rejects.toThrow("Cannot determine a valid monitor work area.");
    expect(calls).toEqual([]);
  });
});

describe("restoreDefaultWindow", () => {
  it("is for the desktop only", async () => {
    fake.desktop = false;
    await expect(restoreDefaultWindow()).rejects.toThrow(
      "Window resizing is available in the desktop application only.",
    );
    expect(fake.calls).toEqual([]);
  });

  it("needs a monitor, the current or else the primary one", async () => {
    fake.monitor = null;
    await expect(restoreDefaultWindow()).rejects.toThrow("No monitor is available.");
    fake.primary = monitor(1280, 720, 1.5);
    fake.scale = 1.5;
    await expect(restoreDefaultWindow()).resolves.toEqual({ width: 837, height: 464 });
    expect(fake.calls).toEqual(["min 1256x696", "size 1256x696", "position 12,12", "save 39"]);
  });
});

describe("keepWindowOnScreen", () => {
  it.each([
    { at: [-300, 900], size: [800, 600], moved: "position 0,440" },
    { at: [1500, -20], size: [800, 600], moved: "position 1120,0" },
    { at: [-50, -50], size: [2500, 1200], moved: "position 0,0" },
  ])("moves a window at $at of size $size back", async ({ at, size, moved }) => {
    [fake.x, fake.y] = at;
    fake.inner = { width: size[0], height: size[1] };
    await keepWindowOnScreen();
    expect(fake.calls).toEqual([moved]);
  });

  it("leaves a window inside the work area, and does nothing without a monitor", async () => {
    await keepWindowOnScreen();
    fake.monitor = null;
    fake.x = -5000;
    await keepWindowOnScreen();
    expect(fake.calls).toEqual([]);
  });
});

describe("enterCompactWindow", () => {
  it("remembers a maximized window with its maximized inner size", async () => {
    fake.maximized = true;
    fake.scale = 2;
    fake.x = 0;
    fake.y = 0;
    fake.inner = { width: 3840, height: 2000 };
    fake.monitor = monitor(3840, 2080, 2);
    await expect(enterCompactWindow(true)).resolves.toEqual({ width: 1920, height: 1000, maximized: true });
    expect(fake.calls).toEqual(["unmaximize", "min 1292x640", "size 1292x1096"]);
  });

  it("leaves fullscreen, shrinks and keeps the window on screen without remembering", async () => {
    fake.fullscreen = true;
    fake.x = 1800;
    await expect(enterCompactWindow(false)).resolves.toBeNull();
    expect(fake.calls).toEqual(["fullscreen false", "min 646x320", "size 646x548", "position 1274,80"]);
  });

  it("does nothing in the browser preview", async () => {
    fake.desktop = false;
    await expect(enterCompactWindow(true)).resolves.toBeNull();
    expect(fake.calls).toEqual([]);
  });
});

describe("leaveCompactWindow", () => {
  it("gives a remembered small window the normal minimum", async () => {
    fake.inner = { width: 646, height: 548 };
    await leaveCompactWindow({ width: 800, height: 500, maximized: false });
    expect(fake.calls).toEqual(["min 900x620", "size 900x620"]);
  });

  it("returns to a maximized window after keeping it on screen", async () => {
    fake.x = 1700;
    await leaveCompactWindow({ width: 1200, height: 700, maximized: true });
    expect(fake.calls).toEqual(["min 900x620", "size 1200x700", "position 720,80", "maximize"]);
  });

  it("without a record restores the fitted default and saves it with 39", async () => {
    fake.frame = { width: 16, height: 39 };
    await leaveCompactWindow(null);
    expect(fake.calls).toEqual(["min 900x620", "min 900x620", "size 1540x950", "position 182,26", "save 39"]);
  });

  it("does nothing in the browser preview", async () => {
    fake.desktop = false;
    await leaveCompactWindow(null);
    expect(fake.calls).toEqual([]);
  });
});
