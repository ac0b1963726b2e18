// The modules form no import cycle: a cycle makes the load order decide which names exist yet.
// And the shared pieces in components/ import no view: what a view and a shared piece both need
// lives below them.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";

const root = resolve(__dirname);
const SOURCE = /\.(ts|tsx)$/;
const TEST = /\.test\.(ts|tsx)$/;
const IMPORT = /^\s*(?:import|export)\b[^'"]*?from\s+["'](\.{1,2}\/[^"']+)["']/gm;

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return SOURCE.test(entry.name) && !TEST.test(entry.name) ? [path] : [];
  });
}

function resolveImport(from: string, specifier: string, known: ReadonlySet<string>): string | undefined {
  const base = resolve(dirname(from), specifier);
  return [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts")].find((candidate) => known.has(candidate));
}

/** The modules each module imports, of the given ones. */
function importEdges(files: readonly string[], read: (file: string) => string): Map<string, string[]> {
  const known = new Set(files);
  return new Map(
    files.map((file) => [
      file,
      [...read(file).matchAll(IMPORT)].flatMap((match) => resolveImport(file, match[1], known) ?? []),
    ]),
  );
}

/** Every cycle found by a depth-first walk, each as its module paths. */
export function importCycles(files: readonly string[], read: (file: string) => string): string[][] {
  const edges = importEdges(files, read);
  const cycles: string[][] = [];
  const state = new Map<string, "open" | "done">();
  const path: string[] = [];
  const visit = (file: string) => {
    state.set(file, "open");
    path.push(file);
    for (const next of edges.get(file) ?? []) {
      if (state.get(next) === "open") cycles.push(path.slice(path.indexOf(next)).concat(next));
      else if (!state.has(next)) visit(next);
    }
    path.pop();
    state.set(file, "done");
  };
  for (const file of files) if (!state.has(file)) visit(file);
  return cycles;
}

describe("module imports", () => {
  it("finds a cycle, also through a re-export", () => {
    const texts: Record<string, string> = {
      "/m/a.ts": 'import { b } from "./b";',
      "/m/b.ts": 'export { c } from "./c";',
      "/m/c.ts": 'import type { A } from "./a";',
      "/m/d.ts": 'import { a } from "./a";',
    };
    expect(importCycles(Object.keys(texts), (file) => texts[file])).toEqual([
      ["/m/a.ts", "/m/b.ts", "/m/c.ts", "/m/a.ts"],
    ]);
  });

  it("form no cycle in the user interface", () => {
    const cycles = importCycles(sourceFiles(root), (file) => readFileSync(file, "utf8"));
    expect(cycles.map((cycle) => cycle.map((file) => relative(root, file)).join(" → "))).toEqual([]);
  });

  it("lead from no shared piece in components/ to the shell or a feature folder", () => {
    // The shell and the feature folders, as the folder guide names them.
    const views = new Set(
      "app roster compact equipment classes legion character import settings tools portraits update".split(" "),
    );
    const folderOf = (file: string) => relative(root, file).split("/")[0];
    const upward = [...importEdges(sourceFiles(root), (file) => readFileSync(file, "utf8"))].flatMap(([from, to]) =>
      folderOf(from) === "components"
        ? to
            .filter((file) => views.has(folderOf(file)))
            .map((file) => `${relative(root, from)} → ${relative(root, file)}`)
        : [],
    );
    expect(upward).toEqual([]);
  });
});
