// A roster text that starts an edit: inline for level and power, the character dialog for name and class.
import type { ReactNode } from "react";

export type EditableField = "name" | "className" | "level" | "power";

interface EditableTextProps {
  field: EditableField;
  characterName: string;
  children: ReactNode;
}

/** The table handles the keys and double-clicks of these spans by their `data-edit-field`. */
export function EditableText({ field, characterName, children }: EditableTextProps) {
  return (
    <span
      className="editable"
      tabIndex={0}
      role="button"
      title=""
      aria-label={`Edit ${field} for ${characterName}`}
      data-edit-field={field}
    >
      {children}
    </span>
  );
}
