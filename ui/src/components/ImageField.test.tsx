import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { HostError } from "../host/bridge";
import type { ImageBridge } from "../images/imageBridge";
import { makeImageBridge } from "../images/imageBridge";
import { ImageField } from "./ImageField";

function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

function fakeBridge(overrides: Partial<ImageBridge> = {}): ImageBridge {
  return {
    pickImageFile: async () => null,
    storeImageBlob: async () => "managed:blob.png",
    readClipboard: async () => null,
    fetchRankingPortrait: async () => null,
    ...overrides,
  };
}

function Field({
  bridge,
  initial = "",
  onFetch,
}: {
  bridge: ImageBridge;
  initial?: string;
  onFetch?: () => Promise<string | null>;
}) {
  const [value, setValue] = useState(initial);
  const [source, setSource] = useState("none");
  const [error, setError] = useState("");
  return (
    <>
      <ImageField
        label="Portrait"
        value={value}
        onChange={(next, nextSource) => {
          setValue(next);
          setSource(nextSource);
        }}
        onError={setError}
        onFetch={onFetch}
        bridge={bridge}
      />
      <output data-testid="state">{JSON.stringify({ value, source, error })}</output>
    </>
  );
}

const state = () =>
  JSON.parse(screen.getByTestId("state").textContent ?? "{}") as { value: string; source: string; error: string };
const box = () => screen.getByRole("textbox", { name: "Portrait" });
const button = (name: string) => screen.getByRole("button", { name });

describe("ImageField", () => {
  it("reports typing as manual, and an emptied box with the empty source", () => {
    render(<Field bridge={fakeBridge()} />);
    fireEvent.change(box(), { target: { value: "https://example.com/a.png" } });
    expect(state()).toMatchObject({ value: "https://example.com/a.png", source: "manual" });
    fireEvent.change(box(), { target: { value: "" } });
    expect(state()).toMatchObject({ value: "", source: "" });
    expect(button("Clear Portrait")).toBeDisabled();
  });

  it("shows a data URL as a read-only pasted image until cleared", () => {
    render(<Field bridge={fakeBridge()} initial="data:image/png;base64,AAAA" />);
    expect(screen.getByRole("img", { name: "Portrait" })).toHaveAttribute("src", "data:image/png;base64,AAAA");
    expect(box()).toHaveValue("Pasted image");
    expect(box()).toHaveAttribute("readonly");
    fireEvent.click(button("Clear Portrait"));
    expect(state()).toMatchObject({ value: "", source: "" });
    expect(box()).not.toHaveAttribute("readonly");
  });

  it.each([
    ["an empty clipboard", async () => null, { value: "", error: "Clipboard doesn't contain an image or link." }],
    [
      "a text",
      async () => ({ kind: "text" as const, value: "x".repeat(5000) }),
      { value: "x".repeat(5000), source: "manual", error: "" },
    ],
    [
      "a message of ours",
      async () => Promise.reject(new Error("Image exceeds 10 MB.")),
      { error: "Image exceeds 10 MB." },
    ],
    [
      "a host text",
      async () => Promise.reject(new HostError("Error: Copy a single image file")),
      { error: "Copy a single image file" },
    ],
  ])("pastes %s", async (_name, readClipboard, expected) => {
    render(<Field bridge={fakeBridge({ readClipboard })} />);
    await act(async () => fireEvent.click(button("Paste")));
    expect(state()).toMatchObject(expected);
  });

  it("keeps a host text that merely starts like ours", async () => {
    const readClipboard = async () => Promise.reject(new HostError("Clipboard is busy"));
    render(<Field bridge={fakeBridge({ readClipboard })} />);
    await act(async () => fireEvent.click(button("Paste")));
    expect(state().error).toBe("Clipboard is busy");
  });

  it("runs one action at a time and applies the fetch's late answer over typing", async () => {
    const answer = deferred<string | null>();
    const onFetch = vi.fn(() => answer.promise);
    const pickImageFile = vi.fn(async () => "managed:x.png");
    render(<Field bridge={fakeBridge({ pickImageFile })} initial="managed:old.png" onFetch={onFetch} />);
    fireEvent.click(button("Fetch from rankings"));
    for (const name of ["Local file", "Paste", "Fetching…", "Clear Portrait"]) expect(button(name)).toBeDisabled();
    fireEvent.paste(box(), { clipboardData: { files: [new File(["x"], "a.png", { type: "image/png" })] } });
    fireEvent.change(box(), { target: { value: "typed" } });
    expect(state().value).toBe("typed");
    await act(async () => answer.resolve("managed:old.png"));
    expect(state()).toMatchObject({ value: "managed:old.png", source: "rankings" });
    expect(onFetch).toHaveBeenCalledTimes(1);
    expect(pickImageFile).not.toHaveBeenCalled();
    expect(button("Fetch from rankings")).toBeEnabled();
  });

  it("says so when the rankings do not list the character", async () => {
    render(<Field bridge={fakeBridge()} onFetch={async () => null} />);
    await act(async () => fireEvent.click(button("Fetch from rankings")));
    expect(state().error).toBe("Character not found in rankings.");
  });

  it("has no fetch button without a fetch action", () => {
    render(<Field bridge={fakeBridge()} />);
    expect(screen.queryByRole("button", { name: "Fetch from rankings" })).toBeNull();
  });

  it.each([
    [
      "an image file is stored",
      new File(["abc"], "a.png", { type: "image/png" }),
      { value: `data:image/png;base64,${btoa("abc")}`, source: "manual", error: "" },
    ],
    [
      "a bitmap is refused",
      new File(["BM"], "a.bmp", { type: "image/bmp" }),
      { value: "", error: "Unsupported image format. Use PNG, JPG, GIF or WEBP." },
    ],
  ])("pasted into the box: %s", async (_name, file, expected) => {
    const bridge = makeImageBridge({ desktop: false, clipboard: () => undefined, chooseFile: async () => null });
    render(<Field bridge={bridge} />);
    await act(async () => {
      const proceeded = fireEvent.paste(box(), { clipboardData: { files: [file] } });
      expect(proceeded).toBe(false);
    });
    // The paste ends when its button is back, after the blob was read and handed on.
    await waitFor(() => expect(button("Paste")).toBeEnabled());
    expect(state()).toMatchObject(expected);
  });

  it("notes a reference it cannot show", async () => {
    render(<Field bridge={fakeBridge()} initial="not an image" />);
    expect(await screen.findByText("Image couldn't be loaded.")).toHaveClass("image-note", "error");
    expect(screen.getByLabelText("Portrait preview")).toContainElement(screen.getByRole("img", { name: "No image" }));
    fireEvent.click(button("Clear Portrait"));
    expect(screen.queryByText("Image couldn't be loaded.")).toBeNull();
  });
});
