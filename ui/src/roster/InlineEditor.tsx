// The in-place editor of a level or Combat Power cell.
import type { KeyboardEvent } from "react";
import { PowerInput } from "../components/PowerInput";
import { selectAllOnFocus } from "./selectAllOnFocus";

export type InlineField = "level" | "power";

export interface InlineEditorHandlers {
  change(text: string): void;
  commit(): void;
  cancel(): void;
}

interface InlineEditorProps {
  field: InlineField;
  text: string;
  handlers: InlineEditorHandlers;
}

export function InlineEditor({ field, text, handlers }: InlineEditorProps) {
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      handlers.commit();
    } else if (event.key === "Escape") {
      event.preventDefault();
      handlers.cancel();
    }
  };
  return (
    <span
      className="inline-editor"
      onClick={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
    >
      {field === "power" ? (
        <PowerInput
          aria-label="Edit power"
          value={text}
          onValueChange={handlers.change}
          autoFocus
          onFocus={selectAllOnFocus}
          onBlur={handlers.commit}
          onKeyDown={onKeyDown}
        />
      ) : (
        <input
          className="level-input"
          aria-label="Edit level"
          value={text}
          onChange={(event) => handlers.change(event.currentTarget.value)}
          autoFocus
          onFocus={selectAllOnFocus}
          onBlur={handlers.commit}
          onKeyDown={onKeyDown}
        />
      )}
    </span>
  );
}
