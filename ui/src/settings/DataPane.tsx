// The Data section: the folder and the backups; the shell's callbacks ask and act.

export interface DataPaneProps {
  folder: string;
  busy: boolean;
  backupNames: string[];
  onChooseFolder(): void;
  onRestore(name: string): void;
}

export function DataPane({ folder, busy, backupNames, onChooseFolder, onRestore }: DataPaneProps) {
  return (
    <>
      <h3>Data folder</h3>
      <p className="folder-path">{folder}</p>
      <button type="button" disabled={busy} onClick={onChooseFolder}>
        Choose another folder
      </button>

      <h3>Restore backup</h3>
      <p className="muted">
        Latest five previous snapshots. Managed images are retained. Restore is undoable and saves the current state
        first.
      </p>
      <div className="backup-list">
        {backupNames.length === 0 ? (
          <p className="muted">No backups yet.</p>
        ) : (
          backupNames.map((name, index) => (
            <button key={name} type="button" onClick={() => onRestore(name)}>
              Snapshot {index + 1} · {name}
            </button>
          ))
        )}
      </div>
    </>
  );
}
