// The image bridge: chosen files, pasted images and fetched portraits on their way into the
// data folder (managed references), or into the data itself as data URLs in the browser preview.
import { IS_DESKTOP } from "../host/bridge";
import {
  copyImageCommand,
  fetchRankingPortraitCommand,
  pasteClipboardFileCommand,
  saveImageBytesCommand,
} from "../host/images";
import type { ImageReference } from "../model/plannerData";

export const IMAGE_LIMITS = {
  maxBytes: 10 * 1024 * 1024,
  types: ["image/png", "image/jpeg", "image/gif", "image/webp"],
} as const;

const ACCEPTED: ReadonlySet<string> = new Set(IMAGE_LIMITS.types);

export interface ClipboardContent {
  kind: "image" | "text";
  /** A stored image reference, or the clipboard's trimmed text. */
  value: string;
}

export interface ImageBridge {
  /** A reference to a chosen image, or null when nothing was chosen. */
  pickImageFile(): Promise<ImageReference | null>;
  storeImageBlob(blob: Blob): Promise<ImageReference>;
  readClipboard(): Promise<ClipboardContent | null>;
  /** The character's ranking portrait, or null when the rankings do not list the name. */
  fetchRankingPortrait(name: string, current?: ImageReference): Promise<ImageReference | null>;
}

/** What the bridge reaches outside the host commands; tests hand in their own. */
export interface ImageBridgeEnvironment {
  desktop: boolean;
  clipboard(): Pick<Clipboard, "read" | "readText"> | undefined;
  /** The browser preview's file chooser: the chosen file, or null when cancelled. */
  chooseFile(accept: string): Promise<File | null>;
}

export function readAsDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    const fail = () => reject(new Error("Image could not be read."));
    reader.onload = () => (typeof reader.result === "string" ? resolve(reader.result) : fail());
    reader.onerror = fail;
    reader.onabort = fail;
    reader.readAsDataURL(blob);
  });
}

function chooseFileWithInput(accept: string): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => resolve(input.files?.[0] ?? null), { once: true });
    input.addEventListener("cancel", () => resolve(null), { once: true });
    input.click();
  });
}

const PAGE_ENVIRONMENT: ImageBridgeEnvironment = {
  desktop: IS_DESKTOP,
  clipboard: () => (typeof navigator === "undefined" ? undefined : navigator.clipboard),
  chooseFile: chooseFileWithInput,
};

async function clipboardItems(clipboard: ImageBridgeEnvironment["clipboard"]): Promise<readonly ClipboardItem[]> {
  try {
    return (await clipboard()?.read()) ?? [];
  } catch {
    // No permission, or nothing the page may read.
    return [];
  }
}

export function makeImageBridge(environment: ImageBridgeEnvironment = PAGE_ENVIRONMENT): ImageBridge {
  const { desktop } = environment;

  const storeImageBlob = async (blob: Blob): Promise<ImageReference> => {
    if (blob.size > IMAGE_LIMITS.maxBytes) throw new Error("Image exceeds 10 MB.");
    // An empty media type passes: the host tests the bytes themselves.
    if (blob.type !== "" && !ACCEPTED.has(blob.type)) {
      throw new Error("Unsupported image format. Use PNG, JPG, GIF or WEBP.");
    }
    const dataUrl = await readAsDataUrl(blob);
    if (!desktop) return dataUrl;
    return saveImageBytesCommand(dataUrl.slice(dataUrl.indexOf(",") + 1));
  };

  return {
    async pickImageFile() {
      if (desktop) return copyImageCommand();
      const file = await environment.chooseFile(IMAGE_LIMITS.types.join(","));
      if (!file || file.size > IMAGE_LIMITS.maxBytes) return null;
      return readAsDataUrl(file);
    },

    storeImageBlob,

    async readClipboard() {
      if (desktop) {
        // A copied image file wins over anything else on the clipboard.
        const stored = await pasteClipboardFileCommand();
        if (stored !== null) return { kind: "image", value: stored };
      }
      const items = await clipboardItems(environment.clipboard);
      for (const item of items) {
        const type = item.types.find((candidate) => ACCEPTED.has(candidate));
        if (type !== undefined) return { kind: "image", value: await storeImageBlob(await item.getType(type)) };
      }
      for (const item of items) {
        if (!item.types.includes("text/plain")) continue;
        const text = (await (await item.getType("text/plain")).text()).trim();
        if (text !== "") return { kind: "text", value: text };
      }
      if (items.length === 0) {
        let text = "";
        try {
          text = ((await environment.clipboard()?.readText()) ?? "").trim();
        } catch {
          text = "";
        }
        if (text !== "") return { kind: "text", value: text };
      }
      return null;
    },

    async fetchRankingPortrait(name, current = "") {
      if (!desktop) throw new Error("Fetching from rankings is available in the desktop app only.");
      return fetchRankingPortraitCommand(name, current === "" ? null : current);
    },
  };
}

/** The page's own bridge. */
export const imageBridge: ImageBridge = makeImageBridge();
