// A free-text class field with a searchable list of the classes that contain its text.
// The list lives in the body, above the dialog that holds the field.
import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { classOptions, moveHighlight, placeClassList, LIST_MIN_WIDTH, type ListPlace } from "./classOptions";

export interface ClassPickerProps {
  value: string;
  /** Every typed change and every chosen class name; the caller decides whether it names a class. */
  onChange(value: string): void;
  label?: string;
  required?: boolean;
}

export function ClassPicker({ value, onChange, label = "Class", required = false }: ClassPickerProps) {
  const listId = useId();
  const inputRef = useRef<HTMLInputElement>(null);
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  const [place, setPlace] = useState<ListPlace>({ left: 0, top: 0, width: LIST_MIN_WIDTH });
  const options = classOptions(value);

  const placeList = () => {
    const input = inputRef.current;
    if (!input) return;
    const box = input.getBoundingClientRect();
    setPlace(placeClassList(box, { width: window.innerWidth, height: window.innerHeight }));
  };

  const openList = () => {
    placeList();
    setOpen(true);
  };

  useEffect(() => {
    if (!open) return;
    // Scrolls anywhere in the document move the field, so listen in the capture phase.
    window.addEventListener("resize", placeList);
    document.addEventListener("scroll", placeList, true);
    return () => {
      window.removeEventListener("resize", placeList);
      document.removeEventListener("scroll", placeList, true);
    };
  }, [open]);

  const choose = (name: string) => {
    onChange(name);
    // Focusing first: a field that had lost the focus would reopen the list on regaining it.
    inputRef.current?.focus();
    setOpen(false);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      event.stopPropagation();
      openList();
      setHighlight((index) => moveHighlight(index, event.key === "ArrowDown" ? 1 : -1, options.length));
    } else if (event.key === "Enter") {
      const option = options[highlight];
      if (open && option !== undefined) {
        event.preventDefault();
        event.stopPropagation();
        choose(option);
      }
    } else if (event.key === "Escape" && open) {
      event.preventDefault();
      event.stopPropagation();
      setOpen(false);
    }
  };

  const optionId = (index: number) => `${listId}-${index}`;
  const activeOption = open && highlight < options.length ? optionId(highlight) : undefined;

  return (
    <>
      <input
        ref={inputRef}
        type="text"
        role="combobox"
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={activeOption}
        aria-label={label}
        aria-required={required || undefined}
        autoComplete="off"
        placeholder="Search classes…"
        value={value}
        onChange={(event) => {
          onChange(event.currentTarget.value);
          setHighlight(0);
          openList();
        }}
        onFocus={openList}
        onClick={openList}
        onBlur={() => setOpen(false)}
        onKeyDown={onKeyDown}
      />
      {open &&
        createPortal(
          <div
            id={listId}
            role="listbox"
            className="class-options"
            style={{ left: place.left, top: place.top, width: place.width }}
            // Keeps the focus in the field while an option is clicked.
            onMouseDown={(event) => event.preventDefault()}
          >
            {options.length === 0 ? (
              <div className="muted">No matching classes</div>
            ) : (
              options.map((name, index) => (
                <div
                  key={name}
                  id={optionId(index)}
                  role="option"
                  aria-selected={index === highlight}
                  onMouseEnter={() => setHighlight(index)}
                  onClick={() => choose(name)}
                >
                  {name}
                </div>
              ))
            )}
          </div>,
          document.body,
        )}
    </>
  );
}
