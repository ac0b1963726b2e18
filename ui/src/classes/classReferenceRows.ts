// The Classes tab's rows: every class with what the roster holds of it, filtered and sorted by the tab's settings.
import type { ClassEntry, ClassSummary } from "../model/legionRules";
import { CLASS_TABLE, classSummary } from "../model/legionRules";
import type { PlannerData } from "../model/plannerData";

export interface ClassReferenceRow extends ClassEntry {
  mine: ClassSummary;
}

// The web view's default collation: no locale given, so it follows the process locale.
const collator = new Intl.Collator();

export function ownedClassCount(data: PlannerData): number {
  return Object.values(classSummary(data.characters)).filter((summary) => summary.count > 0).length;
}

function bestLevel(row: ClassReferenceRow): number | null {
  return row.mine.best?.level ?? null;
}

export function classReferenceRows(data: PlannerData): ClassReferenceRow[] {
  const { classSearch, raceFilter, typeFilter, classOwnership, classSort } = data.settings;
  const summaries = classSummary(data.characters);
  const search = classSearch.toLowerCase();
  const rows = CLASS_TABLE.map((entry) => ({ ...entry, mine: summaries[entry.name] })).filter(
    (row) =>
      row.name.toLowerCase().includes(search) &&
      (raceFilter === "" || row.race === raceFilter) &&
      (typeFilter === "" || row.type === typeFilter) &&
      (classOwnership === "owned" ? row.mine.count > 0 : classOwnership === "missing" ? row.mine.count === 0 : true),
  );
  const byName = (a: ClassReferenceRow, b: ClassReferenceRow) => collator.compare(a.name, b.name);
  if (classSort === "level") {
    return rows.sort((a, b) => {
      const levelA = bestLevel(a);
      const levelB = bestLevel(b);
      if (levelA !== levelB) {
        if (levelA === null) return 1;
        if (levelB === null) return -1;
        return levelB - levelA;
      }
      return byName(a, b);
    });
  }
  return rows.sort((a, b) => collator.compare(a[classSort], b[classSort]) || byName(a, b));
}
