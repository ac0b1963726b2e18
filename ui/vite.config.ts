import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { readdirSync, readFileSync } from "node:fs";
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

export default defineConfig({
  plugins: [react(), emitImageFolders()],
  base: "/",
  publicDir: false,
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    rollupOptions: {
      output: { inlineDynamicImports: true },
    },
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./src/testSetup.ts"],
    include: ["src/**/*.test.{ts,tsx}"],
  },
});
