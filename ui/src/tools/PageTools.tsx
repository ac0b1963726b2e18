// The command row's tools for the tab on show: add, import and refresh, search, filter and sort.
import type { ReactNode } from "react";
import { ToolButton } from "../components/ToolButton";
import { COLLATED_CLASS_NAMES } from "../model/legionRules";
import type { PlannerData, Settings } from "../model/plannerData";
import { EquipmentOpener } from "./EquipmentOpener";
import { LabelledSelect } from "./LabelledSelect";
import { SearchTool } from "./SearchTool";
import { CLASS_SORTS, OWNERSHIP_CHOICES, RACES, ROSTER_SORTS, TYPES } from "./toolOptions";
import { ToolPopover } from "./ToolPopover";

/** The portrait refresh as the tools show it; without it the tools show no refresh. */
export interface RefreshTools {
  /** The refresh status drawn by the refresh feature. */
  status: ReactNode;
  running: boolean;
  /** Starts a run, or asks the running one to stop. */
  onToggle(): void;
}

export interface PageToolsProps {
  data: PlannerData;
  patchSettings(patch: Partial<Settings>): void;
  /** Opens the add-character dialog, or the focus picker on the Current Focus tab. */
  onAdd(): void;
  onImport(): void;
  openEquipment(id: string): void;
  refresh?: RefreshTools;
}

const withAll = (allText: string, values: readonly string[]) => [
  ["", allText] as const,
  ...values.map((value) => [value, value] as const),
];

const CLASS_FILTER_OPTIONS = withAll("All classes", COLLATED_CLASS_NAMES);
const RACE_OPTIONS = withAll("All races", RACES);
const TYPE_OPTIONS = withAll("All types", TYPES);
// The Classes tab's three filters; each select sets its own setting.
const CLASS_FILTERS = [
  { key: "raceFilter", label: "Race", ariaLabel: "Race filter", options: RACE_OPTIONS },
  { key: "typeFilter", label: "Type", ariaLabel: "Type filter", options: TYPE_OPTIONS },
  { key: "classOwnership", label: "Your roster", ariaLabel: "Ownership filter", options: OWNERSHIP_CHOICES },
] as const;

const FOCUS_ORDERS = [
  ["auto", "Automatic order"],
  ["manual", "Manual drag order"],
] as const;

function PageToolsForTab({ data, patchSettings, onAdd, onImport, openEquipment, refresh }: PageToolsProps) {
  const { settings } = data;
  const { tab } = settings;

  if (tab === "Equipment") {
    return (
      <div className="page-tools">
        <EquipmentOpener characters={data.characters} openEquipment={openEquipment} />
      </div>
    );
  }

  if (tab === "Classes") {
    const filtered = settings.raceFilter !== "" || settings.typeFilter !== "" || settings.classOwnership !== "";
    return (
      <div className="page-tools">
        <SearchTool
          label="Search classes"
          inputLabel="Search classes"
          value={settings.classSearch}
          onChange={(classSearch) => patchSettings({ classSearch })}
        />
        <ToolPopover icon="filter" label="Filter" active={filtered}>
          {CLASS_FILTERS.map(({ key, label, ariaLabel, options }) => (
            <LabelledSelect
              key={key}
              label={label}
              ariaLabel={ariaLabel}
              value={settings[key]}
              options={options}
              onChange={(value) => patchSettings({ [key]: value })}
            />
          ))}
          <button type="button" onClick={() => patchSettings({ raceFilter: "", typeFilter: "", classOwnership: "" })}>
            Clear filters
          </button>
        </ToolPopover>
        <ToolPopover icon="sort" label="Sort">
          <LabelledSelect
            label="Sort classes"
            ariaLabel="Class reference sort"
            value={settings.classSort}
            options={CLASS_SORTS}
            onChange={(value) => patchSettings({ classSort: value as Settings["classSort"] })}
          />
        </ToolPopover>
      </div>
    );
  }

  const full = tab === "Full Roster";
  return (
    <div className="page-tools">
      {full && refresh?.status}
      <ToolButton icon="add" label={full ? "Add Character" : "Add from Roster"} className="primary" onClick={onAdd} />
      {full && refresh && (
        <ToolButton
          icon={refresh.running ? "stop" : "refreshCharacter"}
          label={refresh.running ? "Stop refresh" : "Refresh portraits from rankings"}
          active={refresh.running}
          disabled={!refresh.running && data.characters.length === 0}
          onClick={refresh.onToggle}
        />
      )}
      {full && <ToolButton icon="import" label="Paste Import" onClick={onImport} />}
      <SearchTool
        label="Search characters"
        inputLabel="Search roster"
        value={settings.search}
        onChange={(search) => patchSettings({ search })}
      />
      <ToolPopover icon="filter" label="Filter" active={settings.classFilter !== ""}>
        <LabelledSelect
          label="Class"
          ariaLabel="Class filter"
          value={settings.classFilter}
          options={CLASS_FILTER_OPTIONS}
          onChange={(classFilter) => patchSettings({ classFilter })}
        />
        <button type="button" onClick={() => patchSettings({ classFilter: "" })}>
          Clear filters
        </button>
      </ToolPopover>
      <ToolPopover icon="sort" label="Sort">
        <LabelledSelect
          label="Sort characters"
          ariaLabel="Roster sort"
          value={settings.sort}
          options={ROSTER_SORTS}
          onChange={(value) => patchSettings({ sort: value as Settings["sort"] })}
        />
        {!full && (
          <LabelledSelect
            label="Focus order"
            ariaLabel="Focus order"
            value={settings.focusManual ? "manual" : "auto"}
            options={FOCUS_ORDERS}
            onChange={(value) => patchSettings({ focusManual: value === "manual" })}
          />
        )}
      </ToolPopover>
    </div>
  );
}

/** Built afresh for every tab, so each tab's popovers and search field start closed. */
export function PageTools(props: PageToolsProps) {
  return <PageToolsForTab key={props.data.settings.tab} {...props} />;
}
