// Typed calls of the host's image commands. Each stored image comes back as a managed reference;
// a failure rejects with the host's own text.
import { invokeHost } from "./bridge";

/** "managed:" and the file name of an image the host keeps in the data folder. */
export type ManagedImageRef = `managed:${string}`;

/** Copies a file the user picks in the native file dialog; null when the dialog was cancelled. */
export const copyImageCommand = (): Promise<ManagedImageRef | null> => invokeHost<ManagedImageRef | null>("copy_image");

/** Copies the one image file on the clipboard's list of copied files; null when it holds no file. */
export const pasteClipboardFileCommand = (): Promise<ManagedImageRef | null> =>
  invokeHost<ManagedImageRef | null>("paste_clipboard_file");

/** Stores image bytes given as Base64 without any data-URL head. */
export const saveImageBytesCommand = (base64: string): Promise<ManagedImageRef> =>
  invokeHost<ManagedImageRef>("save_image_bytes", { data: base64 });

/**
 * Looks a character up in the public ranking and keeps its avatar. Answers `current` itself when the
 * avatar is byte for byte the image it names, null when the ranking does not list the character.
 */
export const fetchRankingPortraitCommand = (name: string, current: string | null): Promise<string | null> =>
  invokeHost<string | null>("fetch_ranking_portrait", { name, current });
