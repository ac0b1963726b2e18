// Turns an image reference into an image source; managed images are read from the host once
// and kept in a page-wide cache.
import { IS_DESKTOP } from "../host/bridge";
import { readImageCommand } from "../host/commands";

const MANAGED_PREFIX = "managed:";
// Web addresses, image data URLs and the program's own images, whatever the letter case.
const DIRECT_SOURCE = /^(?:https?:\/\/|data:image\/|\/assets\/)/i;

export const MANAGED_IMAGE_CACHE_LIMIT = 200;

/** Managed file name -> its pending or finished host read, in insertion order. */
export const managedImageCache = new Map<string, Promise<string>>();

function readManagedImage(name: string): Promise<string> {
  const cached = managedImageCache.get(name);
  if (cached) return cached;
  const read = readImageCommand(name);
  // Only this read's own entry may go: once it has been evicted and the name read again,
  // its late failure must not throw out the newer read.
  read.catch(() => {
    if (managedImageCache.get(name) === read) managedImageCache.delete(name);
  });
  if (managedImageCache.size >= MANAGED_IMAGE_CACHE_LIMIT) {
    const oldest = managedImageCache.keys().next().value;
    if (oldest !== undefined) managedImageCache.delete(oldest);
  }
  managedImageCache.set(name, read);
  return read;
}

/**
 * The image source for a reference that needs no host read (the empty text when there is nothing
 * to show), or null while only the host can read it. Lets a view draw these at once.
 */
export function knownImageSrc(reference: string): string | null {
  if (reference.startsWith(MANAGED_PREFIX)) {
    // The browser preview has no data folder to read managed images from.
    return IS_DESKTOP ? null : "";
  }
  return DIRECT_SOURCE.test(reference) ? reference : "";
}

/** The image source for a reference, or the empty text when there is nothing to show. */
export function resolveImageSrc(reference: string): Promise<string> {
  const known = knownImageSrc(reference);
  return known !== null ? Promise.resolve(known) : readManagedImage(reference.slice(MANAGED_PREFIX.length));
}
