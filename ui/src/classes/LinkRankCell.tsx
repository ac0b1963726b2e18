// The link-skill rank of a class's best character.
import { LINK_RANK_LEVELS } from "../model/legionRules";
import type { ClassReferenceRow } from "./classReferenceRows";

export function LinkRankCell({ row }: { row: ClassReferenceRow }) {
  const { best, link } = row.mine;
  if (!best) return null;
  if (row.name === "Zero" || link === null) {
    return (
      <span className="muted" title="Zero's link skill rank follows story progression">
        Story
      </span>
    );
  }
  const title = link === 3 ? "Link skill rank 3" : `Link skill rank ${link} · next at level ${LINK_RANK_LEVELS[link]}`;
  return (
    <span className={`link-rank link-${link}`} title={title}>
      {link === 0 ? "–" : link}
    </span>
  );
}
