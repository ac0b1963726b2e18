// Creates or edits one character as a whole; a save replaces or appends it as one undoable step.
import { useRef, useState, type FormEvent } from "react";
import { imageBridge as pageBridge, type ImageBridge } from "../images/imageBridge";
import { ImageField } from "../components/ImageField";
import { ManagedImage } from "../components/ManagedImage";
import { Modal } from "../components/Modal";
import { PowerInput } from "../components/PowerInput";
import { failureMessage } from "../model/failureMessage";
import { CLASS_TABLE } from "../model/legionRules";
import { MAX_NAME_UNITS, newCharacter, type Character } from "../model/plannerData";
import { rankingName } from "../portraits/rankingName";
import { characterCandidate, characterTexts, type CharacterTexts } from "./characterForm";
import { ClassPicker } from "../components/ClassPicker";
import { DialogErrorLine } from "../components/DialogErrorLine";

export interface CharacterDialogProps {
  /** The character to edit; none for a new one. */
  character?: Character;
  roster: readonly Character[];
  onSave(character: Character): void;
  onClose(): void;
  /** The bridge of the portrait field; the page's own unless a test hands in another. */
  bridge?: ImageBridge;
}

export function CharacterDialog({ character, roster, onSave, onClose, bridge = pageBridge }: CharacterDialogProps) {
  const [working, setWorking] = useState<Character>(() =>
    character ? structuredClone(character) : newCharacter("", ""),
  );
  const [texts, setTexts] = useState<CharacterTexts>(() => characterTexts(working));
  const [error, setError] = useState("");
  // The fetch reads the name and portrait as they are when it starts.
  const workingRef = useRef(working);
  workingRef.current = working;

  const edit = (patch: Partial<Character>) => setWorking((current) => ({ ...current, ...patch }));
  const editText = (patch: Partial<CharacterTexts>) => setTexts((current) => ({ ...current, ...patch }));
  const art = CLASS_TABLE.find((entry) => entry.name === working.className);

  const fetchPortrait = async () => {
    const { name, portrait } = workingRef.current;
    const ranking = rankingName(name);
    if (ranking === null) {
      throw new Error(
        name.trim() !== "" ? "Ranking names contain only letters and digits." : "Enter the character name first.",
      );
    }
    return bridge.fetchRankingPortrait(ranking, portrait);
  };

  const save = (event: FormEvent) => {
    event.preventDefault();
    let candidate: Character;
    try {
      candidate = characterCandidate(working, texts, roster);
    } catch (failure) {
      setError(failureMessage(failure));
      return;
    }
    onSave(candidate);
    onClose();
  };

  return (
    <Modal title={character ? "Edit Character" : "Add Character"} onClose={onClose} protectActivation>
      {/* Our own checks speak, in their order; "required" is for assistive technology. */}
      <form onSubmit={save} noValidate>
        <div className="character-fields">
          <div className="form-grid character-identity">
            <label>
              Name *
              <input
                type="text"
                aria-label="Name"
                required
                maxLength={MAX_NAME_UNITS}
                value={working.name}
                onChange={(event) => edit({ name: event.currentTarget.value })}
              />
            </label>
            <label>
              Class *
              <ClassPicker value={working.className} onChange={(className) => edit({ className })} required />
            </label>
          </div>
          <div className="dialog-class-art" aria-label="Selected class artwork">
            {art && <ManagedImage src={art.image} alt={art.name} />}
          </div>
          <div className="character-numbers">
            <label>
              Level
              <input
                type="text"
                className="level-field"
                aria-label="Level"
                inputMode="numeric"
                value={texts.level}
                onChange={(event) => editText({ level: event.currentTarget.value })}
              />
            </label>
            <label>
              Goal level
              <input
                type="text"
                className="level-field"
                aria-label="Goal level"
                inputMode="numeric"
                placeholder="e.g. 260"
                value={texts.goalLevel}
                onChange={(event) => editText({ goalLevel: event.currentTarget.value })}
              />
            </label>
            <label>
              Combat Power
              <PowerInput
                aria-label="Combat Power"
                placeholder="e.g. 39,353,173"
                value={texts.power}
                onValueChange={(power) => editText({ power })}
              />
            </label>
          </div>
          <ImageField
            label="Portrait"
            value={working.portrait}
            onChange={(portrait, source) => edit({ portrait, portraitSource: portrait === "" ? "" : source })}
            onError={setError}
            onFetch={fetchPortrait}
            bridge={bridge}
          />
        </div>
        <p className="muted">
          Blank level creates a planned character. Local, pasted and fetched images are copied into your data folder.
        </p>
        <DialogErrorLine text={error} />
        <footer>
          <button type="button" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="primary">
            Save Character
          </button>
        </footer>
      </form>
    </Modal>
  );
}
