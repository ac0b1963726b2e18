import {
  copyImageCommand,
  fetchRankingPortraitCommand,
  pasteClipboardFileCommand,
  saveImageBytesCommand,
} from "./images";

afterEach(() => {
  delete window.corvanelHost;
});

describe("image commands", () => {
  it.each<[string, () => Promise<unknown>, string, object]>([
    ["copy_image", () => copyImageCommand(), "copy_image", {}],
    ["paste_clipboard_file", () => pasteClipboardFileCommand(), "paste_clipboard_file", {}],
    ["save_image_bytes", () => saveImageBytesCommand("iVBORw0KGgo="), "save_image_bytes", { data: "iVBORw0KGgo=" }],
    [
      "fetch_ranking_portrait",
      () => fetchRankingPortraitCommand("Ayla", null),
      "fetch_ranking_portrait",
      { name: "Ayla", current: null },
    ],
  ])("sends %s with its arguments and gives the answer unchanged", async (_label, call, command, args) => {
    const invoke = vi.fn().mockResolvedValue("managed:1.png");
    window.corvanelHost = { invoke, listen: vi.fn() };
    await expect(call()).resolves.toBe("managed:1.png");
    expect(invoke).toHaveBeenCalledWith(command, args);
  });
});
