// The map icon of the milestone a level has reached; an empty box of the same size keeps cards aligned.
import { milestoneForLevel } from "../model/legionRules";

export function CardMilestone({ level }: { level: number | null }) {
  const map = milestoneForLevel(level);
  if (!map) return <span className="card-milestone empty" aria-hidden="true" />;
  return <img className="card-milestone" src={map.image} alt={map.name} title={`${map.name} (${map.level}+)`} />;
}
