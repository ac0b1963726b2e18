import { afterEach, describe, expect, it, vi } from "vitest";
import { IMAGE_LIMITS, makeImageBridge, type ImageBridgeEnvironment } from "./imageBridge";

function fakeHost(answers: Record<string, unknown>) {
  const invoke = vi.fn(async (command: string, _args: object) => {
    const answer = answers[command];
    if (answer instanceof Error) throw answer.message;
    return answer ?? null;
  });
  window.corvanelHost = { invoke, listen: () => () => {} };
  return invoke;
}

function item(parts: Record<string, Blob>): ClipboardItem {
  return {
    types: Object.keys(parts),
    getType: async (type: string) => parts[type],
    presentationStyle: "unspecified",
  } as unknown as ClipboardItem;
}

function environment(overrides: Partial<ImageBridgeEnvironment> = {}): ImageBridgeEnvironment {
  return { desktop: true, clipboard: () => undefined, chooseFile: async () => null, ...overrides };
}

const png = (size = 4) => new Blob([new Uint8Array(size)], { type: "image/png" });

afterEach(() => {
  delete window.corvanelHost;
});

describe("storeImageBlob", () => {
  it.each([
    ["exactly 10 MiB", png(IMAGE_LIMITS.maxBytes), null],
    ["one byte more", png(IMAGE_LIMITS.maxBytes + 1), "Image exceeds 10 MB."],
    ["a bitmap", new Blob(["BM"], { type: "image/bmp" }), "Unsupported image format. Use PNG, JPG, GIF or WEBP."],
    ["an empty media type", new Blob(["x"]), null],
  ])("%s", async (_name, blob, message) => {
    fakeHost({ save_image_bytes: "managed:1.png" });
    const stored = makeImageBridge(environment()).storeImageBlob(blob);
    if (message === null) await expect(stored).resolves.toBe("managed:1.png");
    else await expect(stored).rejects.toThrow(message);
  });

  it("sends only the Base64 payload to the host", async () => {
    const invoke = fakeHost({ save_image_bytes: "managed:2.png" });
    await makeImageBridge(environment()).storeImageBlob(new Blob(["abc"], { type: "image/png" }));
    expect(invoke).toHaveBeenCalledWith("save_image_bytes", { data: btoa("abc") });
  });

  it("keeps the data URL in the browser preview", async () => {
    const stored = await makeImageBridge(environment({ desktop: false })).storeImageBlob(
      new Blob(["abc"], { type: "image/gif" }),
    );
    expect(stored).toBe(`data:image/gif;base64,${btoa("abc")}`);
  });
});

describe("readClipboard", () => {
  it("takes a copied file from the host first, even with text on the clipboard", async () => {
    const invoke = fakeHost({ paste_clipboard_file: "managed:3.png" });
    const read = vi.fn(async () => [item({ "text/plain": new Blob(["link"]) })]);
    const content = await makeImageBridge(
      environment({ clipboard: () => ({ read, readText: async () => "" }) }),
    ).readClipboard();
    expect(content).toEqual({ kind: "image", value: "managed:3.png" });
    expect(invoke).toHaveBeenCalledWith("paste_clipboard_file", {});
    expect(read).not.toHaveBeenCalled();
  });

  it("fails with the host's text when the host refuses", async () => {
    fakeHost({ paste_clipboard_file: new Error("Copy a single image file") });
    await expect(makeImageBridge(environment()).readClipboard()).rejects.toThrow("Copy a single image file");
  });

  it.each([
    [
      "an image item before a text item",
      [item({ "text/plain": new Blob(["first"]) }), item({ "text/html": new Blob(["<b>"]), "image/webp": png() })],
      { kind: "image", value: "managed:4.png" },
    ],
    [
      "the first non-empty text, trimmed",
      [item({ "text/plain": new Blob(["  "]) }), item({ "text/plain": new Blob([" https://x/a.png \n"]) })],
      { kind: "text", value: "https://x/a.png" },
    ],
    ["nothing usable in the items (no direct text read)", [item({ "text/plain": new Blob([" "]) })], null],
  ])("reads %s", async (_name, items, expected) => {
    fakeHost({ save_image_bytes: "managed:4.png" });
    const readText = vi.fn(async () => "direct");
    const bridge = makeImageBridge(environment({ clipboard: () => ({ read: async () => items, readText }) }));
    await expect(bridge.readClipboard()).resolves.toEqual(expected);
    expect(readText).not.toHaveBeenCalled();
  });

  it.each([
    ["a failed item read", async () => Promise.reject(new Error("denied")), " text ", { kind: "text", value: "text" }],
    ["no items", async () => [], "", null],
  ])("reads the plain text directly after %s", async (_name, read, text, expected) => {
    const bridge = makeImageBridge(
      environment({ desktop: false, clipboard: () => ({ read, readText: async () => text }) }),
    );
    await expect(bridge.readClipboard()).resolves.toEqual(expected);
  });
});

describe("pickImageFile", () => {
  it("lets the host copy the file on the desktop", async () => {
    fakeHost({ copy_image: "managed:5.jpg" });
    await expect(makeImageBridge(environment()).pickImageFile()).resolves.toBe("managed:5.jpg");
  });

  it.each([
    ["cancelled", null, null],
    ["over 10 MiB", png(IMAGE_LIMITS.maxBytes + 1), null],
    ["a valid file", new File(["abc"], "a.png", { type: "image/png" }), `data:image/png;base64,${btoa("abc")}`],
  ])("gives a data URL in the browser preview: %s", async (_name, file, expected) => {
    const chooseFile = vi.fn(async () => file as File | null);
    await expect(makeImageBridge(environment({ desktop: false, chooseFile })).pickImageFile()).resolves.toBe(expected);
    expect(chooseFile).toHaveBeenCalledWith("image/png,image/jpeg,image/gif,image/webp");
  });
});

describe("fetchRankingPortrait", () => {
  it("sends an empty current reference as null", async () => {
    const invoke = fakeHost({ fetch_ranking_portrait: "managed:6.png" });
    const bridge = makeImageBridge(environment());
    await expect(bridge.fetchRankingPortrait("Ayla")).resolves.toBe("managed:6.png");
    await bridge.fetchRankingPortrait("Ayla", "managed:6.png");
    expect(invoke.mock.calls).toEqual([
      ["fetch_ranking_portrait", { name: "Ayla", current: null }],
      ["fetch_ranking_portrait", { name: "Ayla", current: "managed:6.png" }],
    ]);
  });

  it("is not available in the browser preview", async () => {
    await expect(makeImageBridge(environment({ desktop: false })).fetchRankingPortrait("Ayla")).rejects.toThrow(
      "Fetching from rankings is available in the desktop app only.",
    );
  });
});
