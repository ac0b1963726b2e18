// The command row's Legion level, rank crest with its list and override menu, and the way to the next rank.
import type { KeyboardEvent } from "react";
import { useState } from "react";
import { ManagedImage } from "../components/ManagedImage";
import { LEGION_RANKS, legionLevel, legionRank } from "../model/legionRules";
import type { PlannerData } from "../model/plannerData";
import { formatGrouped, formatLegionLevel } from "./legionFormat";
import { RankList } from "./RankList";
import { RankMenu } from "./RankMenu";

interface LegionSummaryProps {
  data: PlannerData;
  /** Sets the rank override as one undoable change: null for automatic, else an index 0..24. */
  onRankOverride(value: number | null): void;
}

export function LegionSummary({ data, onRankOverride }: LegionSummaryProps) {
  const [listShown, setListShown] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const level = legionLevel(data.characters);
  const rank = legionRank(level, data.rankOverride);
  const current = rank.actual >= 0 ? LEGION_RANKS[rank.actual] : null;
  const min = current?.threshold ?? 0;
  const max = rank.next?.threshold ?? LEGION_RANKS[LEGION_RANKS.length - 1].threshold;
  const progressText = rank.next
    ? `${formatGrouped(Math.max(0, rank.next.threshold - level))} until ${rank.next.name}`
    : "Highest listed rank reached";

  const onCrestKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      setMenuOpen(true);
    } else if (event.key === "Escape") {
      setListShown(false);
      setMenuOpen(false);
    }
  };

  return (
    <div className="legion-summary">
      <div className="legion-label">
        <span>Legion level</span>
        <strong>{formatLegionLevel(level)}</strong>
      </div>
      <div className="crest-block" onMouseEnter={() => setListShown(true)} onMouseLeave={() => setListShown(false)}>
        <button
          type="button"
          className="emblem-button"
          aria-label="Current Legion rank"
          title=""
          onFocus={() => setListShown(true)}
          onBlur={() => setListShown(false)}
          onContextMenu={(event) => {
            event.preventDefault();
            setListShown(false);
            setMenuOpen(true);
          }}
          onKeyDown={onCrestKey}
        >
          {current ? <ManagedImage src={current.image} alt={current.name} /> : <span className="no-rank">◇</span>}
        </button>
        <span className="crest-name">{current?.name ?? "Unranked"}</span>
        {listShown && !menuOpen && <RankList actual={rank.actual} />}
        {menuOpen && (
          <RankMenu
            rankOverride={data.rankOverride}
            suggested={rank.suggested}
            onChoose={onRankOverride}
            onClose={() => setMenuOpen(false)}
          />
        )}
      </div>
      <div className="compact-rank-progress">
        <div className="rank-progress-text">{progressText}</div>
        <div
          className="rank-range"
          role="progressbar"
          aria-label="Progress to next Legion rank"
          aria-valuemin={min}
          aria-valuemax={max}
          aria-valuenow={Math.min(max, Math.max(min, level))}
        >
          <div className="rank-track">
            <div className="rank-fill" style={{ width: `${rank.progress * 100}%` }} />
          </div>
          <div className="rank-endpoints">
            <span>{min}</span>
            <span>{max}</span>
          </div>
        </div>
      </div>
    </div>
  );
}
