// Test harness: a roster table over live data, with the real character actions on a recording mutate.
import { render } from "@testing-library/react";
import { useState } from "react";
import { makeCharacterActions } from "../actions/characterActions";
import { defaultPlannerData, type Character, type PlannerData, type Settings } from "../model/plannerData";
import type { DataChange } from "../model/plannerTypes";
import type { PreviewCardHooks } from "./previewAnchor";
import { RosterTable } from "./RosterTable";
import type { RosterTab } from "./rosterRows";

export interface HarnessOptions {
  tab?: RosterTab;
  focus?: string[];
  settings?: Partial<Settings>;
  confirm?: boolean;
  preview?: PreviewCardHooks;
}

export function renderRoster(characters: Character[], options: HarnessOptions = {}) {
  const initial = defaultPlannerData();
  initial.characters = characters;
  initial.focus = options.focus ?? [];
  Object.assign(initial.settings, options.settings);
  const record = {
    data: initial,
    steps: [] as { undoable: boolean }[],
    errors: [] as string[],
    edits: [] as string[],
    scrolls: [] as [string, number][],
  };

  function Host() {
    const [data, setData] = useState<PlannerData>(initial);
    const [actions] = useState(() =>
      makeCharacterActions({
        mutate: (change: DataChange, undoable = true) => {
          const copy = structuredClone(record.data);
          change(copy);
          record.data = copy;
          record.steps.push({ undoable });
          setData(copy);
        },
        currentData: () => record.data,
        confirm: async () => options.confirm ?? true,
      }),
    );
    return (
      <RosterTable
        tab={options.tab ?? "Full Roster"}
        data={data}
        actions={actions}
        onError={(message) => record.errors.push(message)}
        rememberScroll={(tab, offset) => record.scrolls.push([tab, offset])}
        onEdit={(character) => record.edits.push(character.id)}
        preview={options.preview}
      />
    );
  }

  const view = render(<Host />);
  return { ...view, record };
}

export function rowOf(container: HTMLElement, id: string): HTMLTableRowElement {
  const row = container.querySelector<HTMLTableRowElement>(`tr[data-character="${id}"]`);
  if (!row) throw new Error(`no row ${id}`);
  return row;
}
