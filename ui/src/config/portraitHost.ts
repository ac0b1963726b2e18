// Host of the ranking service's avatar images: the first label (optionally
// followed by digits, e.g. "msavatar1") and the image domain after it.
export const AVATAR_HOST_PREFIX = "msavatar";
export const AVATAR_HOST_SUFFIX = ".nexon.net";
