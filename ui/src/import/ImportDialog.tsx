// Pasted spreadsheet cells into the roster: columns, class mapping, a preview of every row, and the mode.
import { useCallback, useMemo, useState } from "react";
import { confirmAction } from "../components/confirmAction";
import { ClassPicker } from "../components/ClassPicker";
import { Modal } from "../components/Modal";
import { applyImport, IMPORT_MODES, unlistedCount, type ImportMode } from "../model/applyImport";
import {
  DEFAULT_IMPORT_MAPPING,
  detectImportColumns,
  importColumnCount,
  isMappingValid,
  type ImportMapping,
} from "../model/importColumns";
import { parseImportRows, unmappedClasses, type ClassOverrides } from "../model/importRows";
import type { Character } from "../model/plannerData";
import { ColumnSelect } from "./ColumnSelect";
import { ImportPreview } from "./ImportPreview";
import { PasteBox } from "./PasteBox";
import { DialogErrorLine } from "../components/DialogErrorLine";

export interface ImportDialogProps {
  roster: readonly Character[];
  onImport(characters: Character[]): void;
  onClose(): void;
  confirm?: (message: string) => Promise<boolean>;
}

const REPLACE_QUESTION =
  "Replace the roster with only the previewed rows? Unlisted characters and equipment records will be removed. This is undoable.";

function modeNote(mode: ImportMode, rowCount: number, unlisted: number) {
  if (mode === "Add") return <p className="muted">Add creates new names only. Existing names must be resolved.</p>;
  if (mode === "Merge") {
    return (
      <p className="muted">
        Merge updates pasted class and level fields. Missing level column preserves existing levels; an explicitly blank
        level clears the level. Images, equipment, Combat Power and job checkboxes are preserved.
      </p>
    );
  }
  return (
    <p className="warning">
      {`Replace keeps only the ${rowCount} pasted characters. Matching names retain images, equipment and manual fields. ` +
        `${unlisted} unlisted characters and their equipment records will be removed. Managed image files remain on disk. ` +
        "Undo and backups can recover records."}
    </p>
  );
}

export function ImportDialog({ roster, onImport, onClose, confirm = confirmAction }: ImportDialogProps) {
  const [text, setText] = useState("");
  const [mapping, setMapping] = useState<ImportMapping>(DEFAULT_IMPORT_MAPPING);
  const [header, setHeader] = useState(false);
  const [overrides, setOverrides] = useState<ClassOverrides>({});
  const [mode, setMode] = useState<ImportMode>("Add");
  const [error, setError] = useState("");

  const rows = useMemo(
    () => parseImportRows(text, mapping, header, roster, overrides),
    [text, mapping, header, roster, overrides],
  );
  const columnCount = useMemo(() => importColumnCount(text), [text]);
  const toMap = useMemo(() => unmappedClasses(rows), [rows]);
  const errorCount = rows.filter((row) => row.error !== "").length;
  const mappingValid = isMappingValid(mapping);

  const changeText = useCallback((next: string) => {
    const detected = detectImportColumns(next);
    setText(next);
    setMapping(detected.mapping);
    setHeader(detected.header);
    setOverrides({});
  }, []);

  const runImport = async () => {
    if (mode === "Replace" && !(await confirm(REPLACE_QUESTION))) return;
    const outcome = applyImport(roster, rows, mode);
    if (!outcome.ok) {
      setError(outcome.message);
      return;
    }
    onImport(outcome.characters);
    onClose();
  };

  return (
    <Modal title="Import Characters · Clipboard paste" wide onClose={onClose}>
      <PasteBox onText={changeText} />
      <div className="toolbar">
        <label className="inline">
          <input type="checkbox" checked={header} onChange={(event) => setHeader(event.currentTarget.checked)} />
          First row is a header
        </label>
        <ColumnSelect
          field="name"
          label="Name"
          value={mapping.name}
          columnCount={columnCount}
          onChange={(name) => setMapping({ ...mapping, name })}
        />
        <ColumnSelect
          field="className"
          label="Class"
          value={mapping.className}
          columnCount={columnCount}
          onChange={(className) => setMapping({ ...mapping, className })}
        />
        <ColumnSelect
          field="level"
          label="Level"
          value={mapping.level}
          columnCount={columnCount}
          optional
          onChange={(level) => setMapping({ ...mapping, level })}
        />
      </div>
      <p className="muted">
        Unmapped columns, including Image/Obraz, are ignored. Review the detected mapping before importing.
      </p>
      {toMap.map((raw) => (
        <div key={raw} className="import-class-map">
          <span>{`Map unrecognized class: ${raw === "" ? "(blank)" : raw}`}</span>
          <ClassPicker
            label={`Map class ${raw}`}
            value={Object.hasOwn(overrides, raw) ? overrides[raw] : ""}
            onChange={(picked) => setOverrides((current) => ({ ...current, [raw]: picked }))}
          />
        </div>
      ))}
      <ImportPreview rows={rows} />
      <div className="toolbar">
        <label className="inline">
          Import mode
          <select
            aria-label="Import mode"
            value={mode}
            onChange={(event) => setMode(event.currentTarget.value as ImportMode)}
          >
            {IMPORT_MODES.map((option) => (
              <option key={option}>{option}</option>
            ))}
          </select>
        </label>
        <span>{`${rows.length} rows · ${errorCount} errors`}</span>
      </div>
      {modeNote(mode, rows.length, mode === "Replace" ? unlistedCount(roster, rows) : 0)}
      <DialogErrorLine text={error} />
      <footer>
        <button type="button" onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className="primary"
          disabled={rows.length === 0 || !mappingValid || errorCount > 0}
          onClick={() => void runImport()}
        >
          {`Import ${rows.length} characters`}
        </button>
      </footer>
    </Modal>
  );
}
