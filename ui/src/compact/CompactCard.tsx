// One Current Focus character as a small card with in-place edits of level, goal and Combat Power.
import { ClassTypeIcon } from "../components/ClassTypeIcon";
import { ManagedImage } from "../components/ManagedImage";
import { useCommitOnceEdit } from "../components/useCommitOnceEdit";
import { failureMessage } from "../model/failureMessage";
import { progressLabel } from "../model/goalProgress";
import { editedCharacter, numberFieldText, type NumberEdit, type NumberField } from "../model/numberFields";
import { validateCharacter, type Character } from "../model/plannerData";
import { CardMilestone } from "./CardMilestone";
import { CardValue } from "./CardValue";

export interface CompactCardProps {
  character: Character;
  roster: readonly Character[];
  onUpdate(character: Character): void;
  onError(message: string): void;
}

export function CompactCard({ character, roster, onUpdate, onError }: CompactCardProps) {
  const cardEdit = useCommitOnceEdit<NumberEdit>();
  const { edit } = cardEdit;

  const commit = () => {
    const pending = cardEdit.finish();
    if (!pending) return;
    try {
      const changed = editedCharacter(character, pending);
      validateCharacter(changed, roster);
      if (changed[pending.field] !== character[pending.field]) onUpdate(changed);
    } catch (failure) {
      onError(failureMessage(failure));
    }
  };

  const value = (field: NumberField) => (
    <CardValue
      field={field}
      value={character[field]}
      characterName={character.name}
      editText={edit?.field === field ? edit.text : null}
      onStart={() => cardEdit.start({ field, text: numberFieldText(field, character[field]) })}
      onChange={cardEdit.change}
      onCommit={commit}
      onCancel={cardEdit.cancel}
    />
  );

  const progress = progressLabel(character.level, character.goalLevel);
  return (
    <article className="compact-card" aria-label={character.name}>
      <ManagedImage className="card-portrait" src={character.portrait} alt={character.name} />
      <div className="card-body">
        <div className="card-header">
          <strong title={character.name}>{character.name}</strong>
          <div className="card-class">
            <ClassTypeIcon className={character.className} />
            <span>{character.className}</span>
          </div>
        </div>
        <div className="card-levels">
          <span className="card-stat">
            <span className="card-label">Level</span>
            <CardMilestone level={character.level} />
            {value("level")}
          </span>
          <span className="card-stat">
            <span className="card-label">Goal</span>
            <CardMilestone level={character.goalLevel} />
            {value("goalLevel")}
          </span>
        </div>
        <div className="card-power">
          <span className="card-label">CP</span>
          {value("power")}
        </div>
        <div className={progress.none ? "card-progress none" : "card-progress"} title={progress.title}>
          <div className="card-progress-fill" style={{ width: `${progress.percent}%` }} />
          <span className="card-progress-caption">{progress.caption}</span>
        </div>
      </div>
    </article>
  );
}
