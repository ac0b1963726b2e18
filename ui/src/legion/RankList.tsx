// The card of all Legion ranks under the crest.
import { ManagedImage } from "../components/ManagedImage";
import { LEGION_RANKS } from "../model/legionRules";
import { formatGrouped } from "./legionFormat";

export function RankList({ actual }: { actual: number }) {
  return (
    <div className="rank-hover" role="tooltip">
      <h3>Legion ranks</h3>
      <ol className="rank-list">
        {LEGION_RANKS.map((rank, index) => (
          <li key={rank.name} className={index < actual ? "previous" : index === actual ? "current" : undefined}>
            <ManagedImage src={rank.image} />
            <span className="rank-name">{rank.name}</span>
            <span className="rank-threshold">{formatGrouped(rank.threshold)}</span>
          </li>
        ))}
      </ol>
      <p className="rank-help">Right-click the crest to change rank. Enter/Space also opens rank selection.</p>
    </div>
  );
}
