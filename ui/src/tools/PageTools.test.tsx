import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import {
  defaultPlannerData,
  type Character,
  type MainTab,
  type PlannerData,
  type Settings,
} from "../model/plannerData";
import { character } from "../model/testRoster";
import { PageTools, type RefreshTools } from "./PageTools";

function renderTools(
  tab: MainTab,
  options: { characters?: Character[]; settings?: Partial<Settings>; refresh?: RefreshTools } = {},
) {
  const initial = defaultPlannerData();
  initial.characters = options.characters ?? [];
  Object.assign(initial.settings, { tab, ...options.settings });
  const record = { data: initial, opened: [] as string[], adds: 0, imports: 0 };
  function Host() {
    const [data, setData] = useState<PlannerData>(initial);
    return (
      <PageTools
        data={data}
        patchSettings={(patch) => {
          record.data = { ...record.data, settings: { ...record.data.settings, ...patch } };
          setData(record.data);
        }}
        onAdd={() => record.adds++}
        onImport={() => record.imports++}
        openEquipment={(id) => record.opened.push(id)}
        refresh={options.refresh}
      />
    );
  }
  return { ...render(<Host />), record };
}

describe("page tools", () => {
  it("lays out the Full Roster tools and calls the add and import actions", async () => {
    const user = userEvent.setup();
    const { record } = renderTools("Full Roster");
    const labels = screen.getAllByRole("button").map((button) => button.getAttribute("aria-label"));
    expect(labels).toEqual(["Add Character", "Paste Import", "Search characters", "Filter", "Sort"]);
    await user.click(screen.getByRole("button", { name: "Add Character" }));
    await user.click(screen.getByRole("button", { name: "Paste Import" }));
    expect([record.adds, record.imports]).toEqual([1, 1]);
    expect(screen.getByRole("button", { name: "Add Character" })).toHaveClass("tool-icon", "primary");
  });

  it.each([
    [false, 0, "Refresh portraits from rankings", true],
    [false, 1, "Refresh portraits from rankings", false],
    [true, 0, "Stop refresh", false],
  ])("with a run going %s and %i characters shows %s, disabled %s", (running, count, label, disabled) => {
    const refresh = { status: <span>status line</span>, running, onToggle: () => undefined };
    renderTools("Full Roster", { characters: count ? [character("A", "Hero", 200)] : [], refresh });
    const button = screen.getByRole("button", { name: label });
    expect(button).toHaveProperty("disabled", disabled);
    expect(button.classList.contains("active")).toBe(running);
    expect(screen.getByText("status line")).toBeInTheDocument();
  });

  it("keeps one popover open at a time; a search field holding text stays visible", async () => {
    const user = userEvent.setup();
    renderTools("Current Focus");
    await user.click(screen.getByRole("button", { name: "Search characters" }));
    expect(screen.getByRole("textbox", { name: "Search roster" })).toHaveFocus();
    await user.click(screen.getByRole("button", { name: "Sort" }));
    expect(screen.queryByRole("textbox", { name: "Search roster" })).toBeNull();
    expect(screen.getByRole("group", { name: "Sort options" })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Filter" }));
    expect(screen.queryByRole("group", { name: "Sort options" })).toBeNull();
    expect(screen.getByRole("button", { name: "Filter" })).toHaveAttribute("aria-expanded", "true");

    await user.click(screen.getByRole("button", { name: "Search characters" }));
    await user.type(screen.getByRole("textbox", { name: "Search roster" }), "ay");
    await user.click(screen.getByRole("button", { name: "Sort" }));
    expect(screen.getByRole("textbox", { name: "Search roster" })).toHaveValue("ay");
    expect(screen.getByRole("button", { name: "Search characters" })).toHaveClass("active");
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("group", { name: "Sort options" })).toBeNull();
  });

  it("closes a popover on an outside click", async () => {
    const user = userEvent.setup();
    renderTools("Full Roster");
    await user.click(screen.getByRole("button", { name: "Sort" }));
    await user.click(document.body);
    expect(screen.queryByRole("group", { name: "Sort options" })).toBeNull();
  });

  it("patches the roster search, sort, focus order and class filter settings", async () => {
    const user = userEvent.setup();
    const { record } = renderTools("Current Focus");
    await user.click(screen.getByRole("button", { name: "Search characters" }));
    await user.type(screen.getByRole("textbox", { name: "Search roster" }), "Bo");
    expect(record.data.settings.search).toBe("Bo");
    await user.keyboard("{Escape}");
    expect(record.data.settings.search).toBe("");
    expect(screen.queryByRole("textbox", { name: "Search roster" })).toBeNull();

    await user.click(screen.getByRole("button", { name: "Sort" }));
    await user.selectOptions(screen.getByRole("combobox", { name: "Roster sort" }), "By combat power");
    await user.selectOptions(screen.getByRole("combobox", { name: "Focus order" }), "Manual drag order");
    expect([record.data.settings.sort, record.data.settings.focusManual]).toEqual(["power", true]);

    await user.click(screen.getByRole("button", { name: "Filter" }));
    const classes = screen.getByRole("combobox", { name: "Class filter" });
    const options = within(classes)
      .getAllByRole("option")
      .map((option) => option.textContent ?? "");
    expect(options).toHaveLength(55);
    expect(options.slice(1)).toEqual([...options.slice(1)].sort(new Intl.Collator().compare));
    await user.selectOptions(classes, "Zero");
    expect(screen.getByRole("button", { name: "Filter" })).toHaveClass("active");
    await user.click(screen.getByRole("button", { name: "Clear filters" }));
    expect(record.data.settings.classFilter).toBe("");
  });

  it("clears all three Classes filters together and searches classes on their own setting", async () => {
    const user = userEvent.setup();
    const { record } = renderTools("Classes", {
      settings: { raceFilter: "Cygnus", typeFilter: "Mage", classOwnership: "owned", search: "kept" },
    });
    expect(screen.getByRole("button", { name: "Filter" })).toHaveClass("active");
    await user.click(screen.getByRole("button", { name: "Filter" }));
    const races = within(screen.getByRole("combobox", { name: "Race filter" })).getAllByRole("option");
    expect(races.map((option) => option.textContent)[0]).toBe("All races");
    expect(races).toHaveLength(13);
    await user.click(screen.getByRole("button", { name: "Clear filters" }));
    const { raceFilter, typeFilter, classOwnership } = record.data.settings;
    expect([raceFilter, typeFilter, classOwnership]).toEqual(["", "", ""]);
    await user.click(screen.getByRole("button", { name: "Search classes" }));
    await user.type(screen.getByRole("textbox", { name: "Search classes" }), "ze");
    expect([record.data.settings.classSearch, record.data.settings.search]).toEqual(["ze", "kept"]);
  });

  it("opens a character's equipment and returns to the prompt", async () => {
    const user = userEvent.setup();
    const { record } = renderTools("Equipment", {
      characters: [character("Ayla", "Hero", 200), character("Bo", "Zero", 150)],
    });
    await user.click(screen.getByRole("button", { name: "Open character equipment" }));
    const select = screen.getByRole("combobox", { name: "Open character equipment" });
    expect(
      within(select)
        .getAllByRole("option")
        .map((option) => option.textContent),
    ).toEqual(["Choose character…", "Ayla · Hero", "Bo · Zero"]);
    await user.selectOptions(select, "Bo · Zero");
    expect(record.opened).toEqual(["Bo"]);
    expect(select).toHaveValue("");
  });
});
