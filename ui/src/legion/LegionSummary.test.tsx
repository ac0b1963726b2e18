import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { defaultPlannerData, type Character } from "../model/plannerData";
import { character } from "../model/testRoster";
import { LegionSummary } from "./LegionSummary";

function Harness({
  list,
  override = null,
  onSet,
}: {
  list: Character[];
  override?: number | null;
  onSet?: (v: number | null) => void;
}) {
  const [rankOverride, setOverride] = useState<number | null>(override);
  const data = { ...defaultPlannerData(), characters: list, rankOverride };
  return (
    <LegionSummary
      data={data}
      onRankOverride={(value) => {
        onSet?.(value);
        setOverride(value);
      }}
    />
  );
}

function progress() {
  const bar = screen.getByRole("progressbar", { name: "Progress to next Legion rank" });
  const fill = bar.querySelector<HTMLElement>(".rank-fill")!;
  const ends = [...bar.querySelectorAll(".rank-endpoints span")].map((end) => end.textContent);
  return { bar, width: fill.style.width, ends };
}

const levels = (count: number, level: number) =>
  Array.from({ length: count }, (_, i) => character(`C${i}`, "Hero", level));

describe("Legion summary", () => {
  it("shows an empty roster as unranked, 500 levels from Nameless I", async () => {
    const { container } = render(<Harness list={[]} />);
    expect(container.querySelector(".legion-label strong")).toHaveTextContent("0");
    expect(screen.getByRole("button", { name: "Current Legion rank" })).toHaveTextContent("◇");
    expect(screen.getByText("Unranked")).toHaveClass("crest-name");
    expect(screen.getByText("500 until Nameless I")).toBeInTheDocument();
    const { bar, width, ends } = progress();
    expect([bar.getAttribute("aria-valuemin"), bar.getAttribute("aria-valuemax")]).toEqual(["0", "500"]);
    expect(width).toBe("0%");
    expect(ends).toEqual(["0", "500"]);
    fireEvent.contextMenu(screen.getByRole("button", { name: "Current Legion rank" }));
    expect(screen.getByRole("combobox", { name: "Change Legion rank" })).toHaveValue("auto");
    expect(screen.getAllByRole("option")[0]).toHaveTextContent("Automatic · Below Nameless I");
    expect(screen.getAllByRole("option")).toHaveLength(26);
  });

  it("writes the highest Legion level with a space and fills the bar", () => {
    render(<Harness list={levels(42, 300)} />);
    expect(screen.getByText("12 600")).toBeInTheDocument();
    expect(screen.getByText("Supreme V")).toHaveClass("crest-name");
    expect(screen.getByText("Highest listed rank reached")).toBeInTheDocument();
    const { width, ends } = progress();
    expect(width).toBe("100%");
    expect(ends).toEqual(["12500", "12500"]);
  });

  it("shows an override above the level, and choosing automatic again is one change", async () => {
    const user = userEvent.setup();
    const chosen: (number | null)[] = [];
    render(<Harness list={levels(10, 300)} override={20} onSet={(value) => chosen.push(value)} />);
    expect(screen.getByRole("img", { name: "Supreme I" })).toBeInTheDocument();
    expect(screen.getByText("8,000 until Supreme II")).toBeInTheDocument();
    const { width, ends } = progress();
    expect(width).toBe("0%");
    expect(ends).toEqual(["10500", "11000"]);
    act(() => screen.getByRole("button", { name: "Current Legion rank" }).focus());
    await user.keyboard("{Enter}");
    const menu = screen.getByRole("combobox", { name: "Change Legion rank" });
    expect(menu).toHaveValue("20");
    expect(screen.getAllByRole("option")[0]).toHaveTextContent("Automatic · Renowned I");
    await user.selectOptions(menu, "auto");
    expect(chosen).toEqual([null]);
    expect(screen.queryByRole("combobox", { name: "Change Legion rank" })).toBeNull();
    expect(document.querySelector(".crest-name")).toHaveTextContent("Renowned I");
  });

  it("opens the rank list on hover and closes the menu on the scrim", async () => {
    const user = userEvent.setup();
    const { container } = render(<Harness list={levels(42, 100)} />);
    await user.hover(screen.getByRole("button", { name: "Current Legion rank" }));
    const list = screen.getByRole("tooltip");
    expect(list.querySelectorAll(".rank-list li")).toHaveLength(25);
    expect(list.querySelectorAll(".rank-list li.previous")).toHaveLength(7);
    expect(list.querySelector(".rank-list li.current")).toHaveTextContent("Renowned III");
    expect(list.querySelector(".rank-list li.current")).toHaveTextContent("4,000");
    fireEvent.contextMenu(screen.getByRole("button", { name: "Current Legion rank" }));
    expect(screen.queryByRole("tooltip")).toBeNull();
    await user.click(container.querySelector(".popover-scrim")!);
    expect(screen.queryByRole("combobox")).toBeNull();
    fireEvent.mouseLeave(container.querySelector(".crest-block")!);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });
});
