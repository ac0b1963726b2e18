// The form control for one image: a reference box, a preview and the ways an image comes in
// (a local file, the clipboard, and optionally the rankings). One action runs at a time.
import { useId, useRef, useState, type ClipboardEvent } from "react";
import { plainErrorText } from "../host/errorText";
import type { ImageReference, PortraitSource } from "../model/plannerData";
import { Icon } from "./Icon";
import { imageBridge as pageBridge, type ImageBridge } from "../images/imageBridge";
import { ImagePreview } from "./ImagePreview";

type Action = "file" | "paste" | "fetch";

export interface ImageFieldProps {
  label: string;
  value: ImageReference;
  onChange(value: ImageReference, source: PortraitSource): void;
  /** A message for the caller's error line; the empty text clears it. */
  onError(message: string): void;
  /** The reference fetched from the rankings, or null when they do not list the character. */
  onFetch?(): Promise<ImageReference | null>;
  /** The bridge the actions go through; the page's own unless a test hands in another. */
  bridge?: ImageBridge;
}

const MAX_TYPED = 4096;

export function ImageField({ label, value, onChange, onError, onFetch, bridge = pageBridge }: ImageFieldProps) {
  const inputId = useId();
  const [running, setRunning] = useState<Action | null>(null);
  // Read and set synchronously, so a second start in the same event is refused too.
  const runningRef = useRef<Action | null>(null);
  const [broken, setBroken] = useState(false);
  const pasted = value.startsWith("data:");

  const run = async (action: Action, work: () => Promise<void>) => {
    if (runningRef.current !== null) return;
    runningRef.current = action;
    setRunning(action);
    onError("");
    try {
      await work();
    } catch (failure) {
      // A message of ours shows without its "Error: ", a host text unchanged.
      onError(plainErrorText(failure));
    } finally {
      runningRef.current = null;
      setRunning(null);
    }
  };

  const chooseFile = () =>
    run("file", async () => {
      const reference = await bridge.pickImageFile();
      if (reference !== null) onChange(reference, "manual");
    });

  const paste = () =>
    run("paste", async () => {
      const content = await bridge.readClipboard();
      if (content === null) throw new Error("Clipboard doesn't contain an image or link.");
      onChange(content.value, "manual");
    });

  const fetch = () =>
    run("fetch", async () => {
      if (!onFetch) return;
      const reference = await onFetch();
      if (reference === null) throw new Error("Character not found in rankings.");
      onChange(reference, "rankings");
    });

  const onPaste = (event: ClipboardEvent<HTMLInputElement>) => {
    const file = [...event.clipboardData.files].find((candidate) => candidate.type.startsWith("image/"));
    if (!file) return;
    event.preventDefault();
    void run("paste", async () => onChange(await bridge.storeImageBlob(file), "manual"));
  };

  const busy = running !== null;
  return (
    <div className="image-field-block">
      <label className="image-field-label" htmlFor={inputId}>
        {label}
      </label>
      <div className="image-field">
        <ImagePreview src={value} alt={label} onBroken={setBroken} />
        <div>
          <div className="image-input">
            <input
              id={inputId}
              type="text"
              aria-label={label}
              placeholder="Image URL, local file, paste or rankings"
              maxLength={MAX_TYPED}
              value={pasted ? "Pasted image" : value}
              readOnly={pasted}
              onChange={(event) => {
                const text = event.currentTarget.value;
                onChange(text, text === "" ? "" : "manual");
              }}
              onPaste={onPaste}
            />
            <button
              type="button"
              aria-label={`Clear ${label}`}
              disabled={value === "" || busy}
              onClick={() => onChange("", "")}
            >
              ×
            </button>
          </div>
          <div className="image-actions">
            <button type="button" title="Choose an image file" disabled={busy} onClick={() => void chooseFile()}>
              <Icon name="file" />
              Local file
            </button>
            <button
              type="button"
              title="Paste an image or link from the clipboard (Ctrl+V in the field)"
              disabled={busy}
              onClick={() => void paste()}
            >
              <Icon name="paste" />
              {running === "paste" ? "Pasting…" : "Paste"}
            </button>
            {onFetch && (
              <button
                type="button"
                title="Fetch the portrait from the MapleStory Europe rankings"
                disabled={busy}
                onClick={() => void fetch()}
              >
                <Icon name="download" />
                {running === "fetch" ? "Fetching…" : "Fetch from rankings"}
              </button>
            )}
          </div>
          {value !== "" && broken && <div className="image-note error">Image couldn't be loaded.</div>}
        </div>
      </div>
    </div>
  );
}
