// How the About section writes a version: "1.2" for 1.2.0, "1.2.3" otherwise.

export function displayVersion(version: string): string {
  const [major = "0", minor = "0", patch = "0"] = version.split(".").map((part) => (part === "" ? "0" : part));
  return patch === "0" ? `${major}.${minor}` : `${major}.${minor}.${patch}`;
}
