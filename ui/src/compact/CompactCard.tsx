// One Current Focus character as a small card with in-place edits of level, goal and Combat Power.
import { useRef, useState } from "react";
import { ClassTypeIcon } from "../components/ClassTypeIcon";
import { ManagedImage } from "../components/ManagedImage";
import { failureMessage } from "../model/failureMessage";
import { progressLabel } from "../model/goalProgress";
import { validateCharacter, type Character } from "../model/plannerData";
import { CardMilestone } from "./CardMilestone";
import { CardValue } from "./CardValue";
import { editedCharacter, startText, type CardEdit, type CardField } from "./cardFields";

export interface CompactCardProps {
  character: Character;
  roster: readonly Character[];
  onUpdate(character: Character): void;
  onError(message: string): void;
}

export function CompactCard({ character, roster, onUpdate, onError }: CompactCardProps) {
  const [edit, setEditState] = useState<CardEdit | null>(null);
  // Read by commit: Enter ends the edit before the editor goes, so the blur that its removal
  // causes finds nothing to commit a second time.
  const editRef = useRef<CardEdit | null>(null);
  const setEdit = (next: CardEdit | null) => {
    editRef.current = next;
    setEditState(next);
  };

  const commit = () => {
    const pending = editRef.current;
    if (!pending) return;
    setEdit(null);
    try {
      const changed = editedCharacter(character, pending);
      validateCharacter(changed, roster);
      if (changed[pending.field] !== character[pending.field]) onUpdate(changed);
    } catch (failure) {
      onError(failureMessage(failure));
    }
  };

  const value = (field: CardField) => (
    <CardValue
      field={field}
      value={character[field]}
      characterName={character.name}
      editText={edit?.field === field ? edit.text : null}
      onStart={() => setEdit({ field, text: startText(character, field) })}
      onChange={(text) => editRef.current && setEdit({ ...editRef.current, text })}
      onCommit={commit}
      onCancel={() => setEdit(null)}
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
