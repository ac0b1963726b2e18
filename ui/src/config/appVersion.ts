// The program's version as the user interface knows it; the host and ui/package.json carry the same.
export const APP_VERSION = "1.2.0";
