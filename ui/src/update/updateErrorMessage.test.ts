import { describe, expect, it } from "vitest";
import { HostError } from "../host/bridge";
import { FAILED_PREFIX, UNREACHABLE_TEXT, updateErrorMessage, VERIFY_FAILED_TEXT } from "./updateErrorMessage";

describe("updateErrorMessage", () => {
  it.each([
    ["minisign: Signature verification failed", VERIFY_FAILED_TEXT],
    ["The PUBLIC KEY could not be decoded", VERIFY_FAILED_TEXT],
    ["invalid pubkey", VERIFY_FAILED_TEXT],
    // The signature rule is tested first.
    ["network error while fetching the signature", VERIFY_FAILED_TEXT],
    ["Network is unreachable", UNREACHABLE_TEXT],
    ["Could not resolve host (DNS)", UNREACHABLE_TEXT],
    ["Failed to connect to updates.example", UNREACHABLE_TEXT],
    ["error sending request for url", UNREACHABLE_TEXT],
    ["operation timeout", UNREACHABLE_TEXT],
    ["Timedout after 15000 ms", UNREACHABLE_TEXT],
    ["the check timed out", UNREACHABLE_TEXT],
    ["time out", UNREACHABLE_TEXT],
    ["time  out", FAILED_PREFIX + "time  out"],
    ["timer ran out", FAILED_PREFIX + "timer ran out"],
    ["Disk full (os error 28)", FAILED_PREFIX + "Disk full (os error 28)"],
  ])("%s", (text, shown) => {
    expect(updateErrorMessage(new HostError(text))).toBe(shown);
  });

  it("reads an error's message without its name, and any other value as text", () => {
    expect(updateErrorMessage(new Error("No update is ready. Check for updates first."))).toBe(
      "Update check failed: No update is ready. Check for updates first.",
    );
    expect(updateErrorMessage("bad manifest")).toBe("Update check failed: bad manifest");
    expect(updateErrorMessage({ message: "a socket could not CONNECT" })).toBe(UNREACHABLE_TEXT);
    expect(updateErrorMessage(42)).toBe("Update check failed: 42");
  });
});
