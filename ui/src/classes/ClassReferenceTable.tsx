// The Classes tab: the 54 classes with the user's best character of each, its grade, link rank and bonus.
import { ClassTypeIcon } from "../components/ClassTypeIcon";
import { HoverCard } from "../components/HoverCard";
import { ManagedImage } from "../components/ManagedImage";
import { CLASS_TABLE } from "../model/legionRules";
import type { PlannerData } from "../model/plannerData";
import { classReferenceRows, ownedClassCount } from "./classReferenceRows";
import { GradeBadge } from "./GradeBadge";
import { LegionBonusCell } from "./LegionBonusCell";
import { LinkRankCell } from "./LinkRankCell";
import { OwnerCell } from "./OwnerCell";

export function ClassReferenceTable({ data }: { data: PlannerData }) {
  const rows = classReferenceRows(data);
  const owned = ownedClassCount(data);
  return (
    <div className="table-scroll">
      <table className="classes-table">
        <thead>
          <tr>
            <th>Race</th>
            <th>Type</th>
            <th>Class</th>
            <th aria-label="Class artwork" />
            <th title={`You own ${owned} of ${CLASS_TABLE.length} classes`}>Your character</th>
            <th className="centered">Level</th>
            <th className="centered" title="Legion member grade (B / A / S / SS / SSS)">
              Grade
            </th>
            <th className="centered" title="Link skill rank from level (70 / 120 / 210)">
              Link
            </th>
            <th className="legion-bonus-col">Legion Bonus</th>
            <th className="link-skill-col">Link Skill</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => (
            <tr
              key={row.name}
              className={`${row.mine.count > 0 ? "owned" : "missing"}${index % 2 === 1 ? " even" : ""}`}
            >
              <td>{row.race}</td>
              <td>{row.type}</td>
              <td>
                <span className="class-name">
                  <ClassTypeIcon className={row.name} />
                  <strong>{row.name}</strong>
                </span>
              </td>
              <td>
                <HoverCard
                  delay={500}
                  content={<ManagedImage src={row.image} alt={row.name} className="class-hover" />}
                >
                  <ManagedImage src={row.image} alt={row.name} className="class-thumb" />
                </HoverCard>
              </td>
              <td className="class-owner">
                <OwnerCell row={row} />
              </td>
              <td className="centered">
                {row.mine.best && (row.mine.best.level ?? <span className="muted">Planned</span>)}
              </td>
              <td className="centered">
                <GradeBadge row={row} />
              </td>
              <td className="centered">
                <LinkRankCell row={row} />
              </td>
              <td>
                <LegionBonusCell row={row} />
              </td>
              <td>{row.link}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
