// One character's row of the roster table; memoised by the values it draws, since an undo step
// hands the table fresh copies of all characters. The cells are memoised apart from the row, so a
// row that only changes its stripe, selection or marks (the rows a re-sort moves) draws its own
// element again and nothing inside it.
import { memo } from "react";
import { ClassTypeIcon } from "../components/ClassTypeIcon";
import { HoverCard } from "../components/HoverCard";
import { ManagedImage } from "../components/ManagedImage";
import { ToolButton } from "../components/ToolButton";
import { formatPower } from "../model/formatPower";
import { CLASS_TABLE, MILESTONE_COLUMNS, milestoneState } from "../model/legionRules";
import { jobColumn } from "../model/milestones";
import type { Character } from "../model/plannerData";
import { EditableText } from "./EditableText";
import type { InlineEditorHandlers, InlineField } from "./InlineEditor";
import { InlineEditor } from "./InlineEditor";
import { FROZEN_STYLES, frozenClass } from "./rosterColumns";

const CLASS_IMAGES = new Map(CLASS_TABLE.map((entry) => [entry.name, entry.image]));

export interface RosterRowProps {
  character: Character;
  selected: boolean;
  /** The second, fourth, … row of the whole list: drawn with the stripe colour. */
  even: boolean;
  inFocus: boolean;
  contributes: boolean;
  boundary: boolean;
  /** The Current Focus highlight classes of this row, or empty. */
  highlightClass: string;
  showStar: boolean;
  /** The portrait keeps its own hover card unless the row's preview card takes that role. */
  portraitHoverCard: boolean;
  draggable: boolean;
  editField: InlineField | null;
  editText: string;
  editor: InlineEditorHandlers;
}

/** What the cells draw. */
type RowCellsProps = Pick<
  RosterRowProps,
  "character" | "showStar" | "portraitHoverCard" | "editField" | "editText" | "editor"
>;

function RosterRowView(props: RosterRowProps) {
  const { id, name } = props.character;
  const rowClass = [
    props.even ? "even" : "",
    props.selected ? "selected" : "",
    props.highlightClass,
    props.boundary ? "legion-boundary" : "",
  ]
    .filter((part) => part !== "")
    .join(" ");

  return (
    <tr
      data-character={id}
      data-name={name}
      data-contributes={props.contributes ? "true" : "false"}
      className={rowClass}
      draggable={props.draggable || undefined}
    >
      <RowCells
        character={props.character}
        showStar={props.showStar}
        portraitHoverCard={props.portraitHoverCard}
        editField={props.editField}
        editText={props.editText}
        editor={props.editor}
      />
    </tr>
  );
}

function RowCellsView(props: RowCellsProps) {
  const { character, editField } = props;
  const { name, className, level, goalLevel } = character;
  const classImage = CLASS_IMAGES.get(className) ?? "";
  const portrait = <ManagedImage src={character.portrait} alt={name} className="portrait" />;

  return (
    <>
      <td className={frozenClass(0)} style={FROZEN_STYLES[0]}>
        {props.portraitHoverCard ? (
          <HoverCard
            content={
              <>
                <ManagedImage src={character.portrait} alt={name} className="character-hover" />
                <strong>{name}</strong>
              </>
            }
          >
            {portrait}
          </HoverCard>
        ) : (
          portrait
        )}
      </td>
      <td className={`${frozenClass(1)} name-cell`} style={FROZEN_STYLES[1]}>
        <div className="cell-row">
          {props.showStar && (
            <span className="focus-star" title="In Current Focus">
              ★
            </span>
          )}
          <EditableText field="name" characterName={name}>
            {name}
          </EditableText>
        </div>
      </td>
      <td className={`${frozenClass(2)} class-cell`} style={FROZEN_STYLES[2]}>
        <div className="cell-row">
          <ClassTypeIcon className={className} />
          <EditableText field="className" characterName={name}>
            {className}
          </EditableText>
        </div>
      </td>
      <td className={`${frozenClass(3)} artwork-cell`} style={FROZEN_STYLES[3]}>
        <HoverCard delay={500} content={<ManagedImage src={classImage} alt={className} className="class-hover" />}>
          <ManagedImage src={classImage} alt={className} className="class-thumb" />
        </HoverCard>
      </td>
      <td className={`${frozenClass(4)} level-cell`} style={FROZEN_STYLES[4]}>
        {editField === "level" ? (
          <InlineEditor field="level" text={props.editText} handlers={props.editor} />
        ) : (
          <EditableText field="level" characterName={name}>
            {level === null ? <span className="muted">Planned</span> : level}
          </EditableText>
        )}
      </td>
      <td className={`${frozenClass(5)} equipment-cell`} style={FROZEN_STYLES[5]}>
        <ToolButton icon="armor" label={`Equipment for ${name}`} data-action="equipment" />
      </td>
      <td className={`${frozenClass(6)} power-cell`} style={FROZEN_STYLES[6]}>
        {editField === "power" ? (
          <InlineEditor field="power" text={props.editText} handlers={props.editor} />
        ) : (
          <EditableText field="power" characterName={name}>
            {character.power === null ? <span className="muted">—</span> : formatPower(character.power)}
          </EditableText>
        )}
      </td>
      {MILESTONE_COLUMNS.map((column) => {
        const job = jobColumn(column);
        if (job) {
          const { label } = job;
          return (
            <td key={column} className="milestone job-cell" data-milestone={column}>
              {level !== null && level >= job.level && (
                <input
                  type="checkbox"
                  title={`${label} Job`}
                  aria-label={`${label} Job for ${name}`}
                  checked={character[job.column]}
                  data-job={column}
                  onChange={() => undefined}
                />
              )}
            </td>
          );
        }
        const milestone = Number(column);
        const state = milestoneState(character, milestone);
        return (
          <td
            key={column}
            className={state === "" ? "milestone" : `milestone ${state}`}
            data-milestone={column}
            title={goalLevel === null ? undefined : `Level ${milestone} · Goal: ${goalLevel}`}
          />
        );
      })}
    </>
  );
}

function sameCharacterView(a: Character, b: Character): boolean {
  return (
    a.id === b.id &&
    a.name === b.name &&
    a.className === b.className &&
    a.level === b.level &&
    a.goalLevel === b.goalLevel &&
    a.power === b.power &&
    a.portrait === b.portrait &&
    a.job5 === b.job5 &&
    a.job6 === b.job6
  );
}

function sameCells(a: RowCellsProps, b: RowCellsProps): boolean {
  return (
    sameCharacterView(a.character, b.character) &&
    a.showStar === b.showStar &&
    a.portraitHoverCard === b.portraitHoverCard &&
    a.editField === b.editField &&
    a.editText === b.editText &&
    a.editor === b.editor
  );
}

function sameRow(a: RosterRowProps, b: RosterRowProps): boolean {
  return (
    sameCells(a, b) &&
    a.even === b.even &&
    a.selected === b.selected &&
    a.inFocus === b.inFocus &&
    a.contributes === b.contributes &&
    a.boundary === b.boundary &&
    a.highlightClass === b.highlightClass &&
    a.draggable === b.draggable
  );
}

const RowCells = memo(RowCellsView, sameCells);
export const RosterRow = memo(RosterRowView, sameRow);
