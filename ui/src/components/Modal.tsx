// The one dialog frame: portal, backdrop, header with close button, focus handling.
import { createContext, useContext, useEffect, useRef, useState, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { activationGuard } from "./activationGuard";
import { focusFirstControl, trapTab } from "./focusTrap";
import { pushModal, removeModal, type ModalEntry } from "./modalStack";

export interface ModalProps {
  title: string;
  children?: ReactNode;
  onClose: () => void;
  wide?: boolean;
  /** Refuse the backdrop click that merely brings the window back to the front. */
  protectActivation?: boolean;
}

// Lets a dialog opened from inside another stack above it.
const ParentModal = createContext<ModalEntry | null>(null);

export function Modal({ title, children, onClose, wide = false, protectActivation = false }: ModalProps) {
  const parent = useContext(ParentModal);
  const dialogRef = useRef<HTMLDivElement>(null);
  const onCloseRef = useRef(onClose);
  useEffect(() => {
    onCloseRef.current = onClose;
  });
  // Read during the first render: an autofocused field inside the dialog takes the focus
  // before any effect of ours runs, and must not become the place focus returns to.
  const [returnFocus] = useState(() => document.activeElement);
  const [entry] = useState<ModalEntry>(() => ({
    parent,
    onKeyDown(event) {
      const dialog = dialogRef.current;
      if (!dialog) return;
      if (event.key === "Escape") {
        event.preventDefault();
        onCloseRef.current();
      } else if (event.key === "Tab") {
        trapTab(event, dialog);
      }
    },
  }));

  useEffect(() => {
    pushModal(entry);
    if (dialogRef.current) focusFirstControl(dialogRef.current);
    return () => {
      removeModal(entry);
      if (returnFocus instanceof HTMLElement && returnFocus.isConnected) returnFocus.focus();
    };
  }, [entry, returnFocus]);

  const onBackdropMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    if (protectActivation && !activationGuard.allowBackdrop()) return;
    onClose();
  };

  return createPortal(
    <ParentModal.Provider value={entry}>
      <div className="modal-backdrop" onMouseDown={onBackdropMouseDown}>
        <div
          ref={dialogRef}
          className={wide ? "modal wide" : "modal"}
          role="dialog"
          aria-modal="true"
          aria-label={title}
          onPointerDown={() => activationGuard.inside()}
        >
          <header>
            <h2>{title}</h2>
            <button type="button" aria-label="Close dialog" onClick={onClose}>
              ×
            </button>
          </header>
          {children}
        </div>
      </div>
    </ParentModal.Provider>,
    document.body,
  );
}
