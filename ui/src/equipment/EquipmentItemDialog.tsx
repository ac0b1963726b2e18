// Edits the item of one slot: save it, clear the slot, or leave it as it was.
import { useState, type FormEvent } from "react";
import { confirmAction } from "../components/confirmAction";
import { ImageField } from "../components/ImageField";
import { Modal } from "../components/Modal";
import { finishedItem } from "../model/equipmentSlots";
import { failureMessage } from "../model/failureMessage";
import type { EquipmentItem } from "../model/plannerData";
import { DialogErrorLine } from "../components/DialogErrorLine";

export interface EquipmentItemDialogProps {
  slotName: string;
  item: EquipmentItem | undefined;
  /** The finished item, or null to clear the slot. */
  onSave(item: EquipmentItem | null): void;
  onClose(): void;
  confirm?: (message: string) => Promise<boolean>;
}

const EMPTY_ITEM: EquipmentItem = { name: "", image: "", notes: "" };

export function EquipmentItemDialog({
  slotName,
  item,
  onSave,
  onClose,
  confirm = confirmAction,
}: EquipmentItemDialogProps) {
  const [draft, setDraft] = useState<EquipmentItem>(() => ({ ...(item ?? EMPTY_ITEM) }));
  const [error, setError] = useState("");

  const submit = (event: FormEvent) => {
    event.preventDefault();
    let finished: EquipmentItem;
    try {
      finished = finishedItem(draft);
    } catch (failure) {
      setError(failureMessage(failure));
      return;
    }
    onSave(finished);
    onClose();
  };

  const clear = async () => {
    if (!(await confirm("Clear this equipment slot?"))) return;
    onSave(null);
    onClose();
  };

  return (
    <Modal title={slotName} onClose={onClose}>
      <form className="modal-form" onSubmit={submit}>
        <label>
          Item name
          <input
            aria-label="Item name"
            maxLength={160}
            value={draft.name}
            onChange={(event) => {
              const name = event.currentTarget.value;
              setDraft((current) => ({ ...current, name }));
            }}
          />
        </label>
        <ImageField
          label="Item image"
          value={draft.image}
          onChange={(image) => setDraft((current) => ({ ...current, image }))}
          onError={setError}
        />
        <label>
          Notes
          <textarea
            aria-label="Notes"
            rows={6}
            maxLength={10000}
            value={draft.notes}
            onChange={(event) => {
              const notes = event.currentTarget.value;
              setDraft((current) => ({ ...current, notes }));
            }}
          />
        </label>
        <DialogErrorLine text={error} />
        <footer>
          <button type="button" onClick={() => void clear()}>
            Clear slot
          </button>
          <button type="button" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="primary">
            Save Item
          </button>
        </footer>
      </form>
    </Modal>
  );
}
