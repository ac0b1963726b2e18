// The one error line of a dialog: its validation and image-field messages, read out as an alert.
export function DialogErrorLine({ text }: { text: string }) {
  if (text === "") return null;
  return (
    <div role="alert" className="error">
      {text}
    </div>
  );
}
