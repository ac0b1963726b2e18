// Shown while the window closes: saving text, or the close error with its three ways out.
import { Modal } from "../components/Modal";

export interface ClosingDialogProps {
  closing: boolean;
  error: string;
  onCancel: () => void;
  onRetry: () => void;
  onCloseWithoutSaving: () => void;
}

export function ClosingDialog({ closing, error, onCancel, onRetry, onCloseWithoutSaving }: ClosingDialogProps) {
  // While the saves run there is nothing to cancel: closing the dialog does nothing then.
  const close = closing ? () => {} : onCancel;
  return (
    <Modal title="Closing Corvanel" onClose={close}>
      {closing ? (
        <p>Saving changes before closing…</p>
      ) : (
        <>
          <p className="error">{error}</p>
          <p>Retry saving, return to the application, or explicitly close without saving pending changes.</p>
          <footer>
            <button type="button" onClick={onCancel}>
              Cancel
            </button>
            <button type="button" onClick={onRetry}>
              Retry
            </button>
            <button type="button" className="danger" onClick={onCloseWithoutSaving}>
              Close without saving
            </button>
          </footer>
        </>
      )}
    </Modal>
  );
}
