// The paste area of the import dialog. Drawn once and left to the field itself: React writes a
// textarea's default text into its content on every update, which lays a long paste out again.
import { memo } from "react";

export const PasteBox = memo(function PasteBox({ onText }: { onText(text: string): void }) {
  return (
    <textarea
      aria-label="Paste Excel cells"
      rows={5}
      placeholder="Paste Excel cells here: Name / Class / Image (ignored) / Level"
      defaultValue=""
      onChange={(event) => onText(event.currentTarget.value)}
    />
  );
});
