import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { readdirSync, readFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { resolve } from "node:path";
import type { Plugin } from "vite";

// The artwork folders keep their exact names (spaces, brackets, commas) and are
// emitted unhashed under dist/assets/, where the script refers to them by path.
// The dev server serves them straight from ui/assets/.
const IMAGE_FOLDERS = ["App Icon", "Class Icons", "Class Types", "Legion Ranks", "Milestones"];

function emitImageFolders(): Plugin {
  let assetsDir = "";
  return {
    name: "corvanel-image-folders",
    apply: "build",
    configResolved(config) {
      assetsDir = resolve(config.root, "assets");
    },
    generateBundle() {
      for (const folder of IMAGE_FOLDERS) {
        for (const file of readdirSync(resolve(assetsDir, folder)).sort()) {
          this.emitFile({
            type: "asset",
            fileName: `assets/${folder}/${file}`,
            source: readFileSync(resolve(assetsDir, folder, file)),
          });
        }
      }
    },
  };
}

// The start page's inline style must reach the page exactly as written (the host
// fills in its nonce); the CSS pipeline would rewrite it, so the written rule is put back.
function keepStartPageStyle(): Plugin {
  const inlineStyle = /(<style nonce="__CORVANEL_STYLE_NONCE__">)([^<]*)(<\/style>)/;
  let written = "";
  return {
    name: "corvanel-start-page-style",
    apply: "build",
    configResolved(config) {
      written = inlineStyle.exec(readFileSync(resolve(config.root, "index.html"), "utf8"))?.[2] ?? "";
    },
    transformIndexHtml: {
      order: "post",
      handler: (html) =>
        html.replace(inlineStyle, (_match, open: string, _rule: string, close: string) => open + written + close),
    },
  };
}

// Every test file starts a fresh worker process, and a worker that has not answered within
// Vitest's fixed minute fails its files unrun. With a worker per core, a machine that is busy
// beside the tests starves those starts; a third of the cores, at most four, holds there and
// costs a quiet machine little.
// VITEST_MAX_WORKERS overrides it.
const TEST_WORKERS = Math.min(4, Math.ceil(availableParallelism() / 3));

// One script bundle and one style sheet under /assets/ with content-hashed
// names: the desktop host embeds exactly what this build writes to dist/.
export default defineConfig({
  plugins: [react(), emitImageFolders(), keepStartPageStyle()],
  base: "/",
  publicDir: false,
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    rolldownOptions: {
      output: { codeSplitting: false },
    },
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./src/testSetup.ts"],
    include: ["src/**/*.test.{ts,tsx}"],
    // A busy CI machine (the host builds beside the tests) can take seconds to draw a table;
    // a slow machine is no failure, a hung test still is.
    testTimeout: 120_000,
    hookTimeout: 120_000,
    maxWorkers: TEST_WORKERS,
    // Stopping the workers and the run itself may take longer than the ten-second default there.
    teardownTimeout: 60_000,
  },
});
