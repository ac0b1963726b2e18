// Where a character's portrait came from: the ranking service's avatar host, or the user.
import { AVATAR_HOST_PREFIX, AVATAR_HOST_SUFFIX } from "../config/portraitHost";
import type { ImageReference, PortraitSource } from "./plannerTypes";

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

const AVATAR_URL = new RegExp(
  `^https://${escapeRegExp(AVATAR_HOST_PREFIX)}[0-9]*${escapeRegExp(AVATAR_HOST_SUFFIX)}/`,
  "i",
);

export function isPortraitSource(value: unknown): value is PortraitSource {
  return value === "rankings" || value === "manual" || value === "";
}

export function derivePortraitSource(portrait: ImageReference): PortraitSource {
  if (portrait === "") return "";
  return AVATAR_URL.test(portrait) ? "rankings" : "manual";
}
