import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ManagedImage as ManagedImageType } from "./ManagedImage";

type Pending = { name: string; resolve: (value: string) => void; reject: (reason: unknown) => void };

async function loadManagedImage(desktop: boolean) {
  const reads: Pending[] = [];
  if (desktop) {
    window.corvanelHost = {
      invoke: vi.fn(
        (_command: string, args: object) =>
          new Promise((resolve, reject) => reads.push({ name: (args as { name: string }).name, resolve, reject })),
      ),
      listen: vi.fn(),
    };
  }
  vi.resetModules();
  const { ManagedImage } = (await import("./ManagedImage")) as { ManagedImage: typeof ManagedImageType };
  return { ManagedImage, reads };
}

/** Lets pending resolutions reach the elements. */
async function settle() {
  await act(async () => {});
}

/** Waits until the element is a real picture, not the placeholder that shares its role. */
function findPicture(name: string): Promise<HTMLElement> {
  return waitFor(() => {
    const element = screen.getByRole("img", { name });
    expect(element.tagName).toBe("IMG");
    return element;
  });
}

afterEach(() => {
  delete window.corvanelHost;
});

describe("ManagedImage", () => {
  it("shows a resolved reference in the first paint as a non-draggable image with the given classes", async () => {
    const { ManagedImage } = await loadManagedImage(false);
    render(<ManagedImage src="/assets/App Icon/icon_48.png" alt="Corvanel" className="brand-icon" />);
    const image = screen.getByRole("img", { name: "Corvanel" });
    expect(image.tagName).toBe("IMG");
    expect(image).toHaveAttribute("src", "/assets/App Icon/icon_48.png");
    expect(image).toHaveAttribute("draggable", "false");
    expect(image).toHaveClass("brand-icon");
  });

  it.each(["", "   ", "ftp://example.test/a.png", "managed:1700000000.png"])(
    "shows the glyph for %j in the browser preview",
    async (src) => {
      const { ManagedImage } = await loadManagedImage(false);
      render(<ManagedImage src={src} alt="Aria" className="portrait" />);
      await settle();
      const box = screen.getByRole("img", { name: "Aria" });
      expect(box.tagName).toBe("SPAN");
      expect(box.className).toBe("image-fallback portrait");
      expect(box).toHaveTextContent(/^◇$/);
    },
  );

  it('labels the glyph "No image" without alternative text', async () => {
    const { ManagedImage } = await loadManagedImage(false);
    render(<ManagedImage src="" />);
    await settle();
    expect(screen.getByRole("img", { name: "No image" })).toHaveClass("image-fallback");
  });

  it("shows a managed image once the host has read it, and the glyph meanwhile", async () => {
    const { ManagedImage, reads } = await loadManagedImage(true);
    render(<ManagedImage src="managed:a.png" alt="Aria" />);
    expect(screen.getByRole("img", { name: "Aria" })).toHaveTextContent("◇");
    await act(async () => reads[0].resolve("data:image/png;base64,AA=="));
    expect(await findPicture("Aria")).toHaveAttribute("src", "data:image/png;base64,AA==");
  });

  it("sends one request for the same managed name in 30 rows", async () => {
    const { ManagedImage, reads } = await loadManagedImage(true);
    render(
      <>
        {Array.from({ length: 30 }, (_, i) => (
          <ManagedImage key={i} src="managed:shared.png" alt={`Row ${i}`} />
        ))}
      </>,
    );
    expect(reads).toHaveLength(1);
  });

  it("shows the glyph when the host read fails", async () => {
    const { ManagedImage, reads } = await loadManagedImage(true);
    render(<ManagedImage src="managed:gone.png" alt="Aria" />);
    await act(async () => reads[0].reject(new Error("No such file")));
    expect(screen.getByRole("img", { name: "Aria" })).toHaveTextContent("◇");
  });

  it("falls back to the glyph when the picture cannot be loaded", async () => {
    const { ManagedImage } = await loadManagedImage(false);
    render(<ManagedImage src="https://example.test/broken.png" alt="Item" />);
    fireEvent.error(await findPicture("Item"));
    expect(screen.getByRole("img", { name: "Item" })).toHaveTextContent("◇");
  });

  it("ignores a result that arrives after the reference changed", async () => {
    const { ManagedImage, reads } = await loadManagedImage(true);
    const { rerender } = render(<ManagedImage src="managed:old.png" alt="Aria" />);
    rerender(<ManagedImage src="managed:new.png" alt="Aria" />);
    await act(async () => reads[1].resolve("data:image/png;base64,NEW="));
    expect(await findPicture("Aria")).toHaveAttribute("src", "data:image/png;base64,NEW=");
    await act(async () => reads[0].resolve("data:image/png;base64,OLD="));
    expect(screen.getByRole("img", { name: "Aria" })).toHaveAttribute("src", "data:image/png;base64,NEW=");
  });

  it("shows the glyph, not the previous picture, while a new reference resolves", async () => {
    const { ManagedImage, reads } = await loadManagedImage(true);
    const { rerender } = render(<ManagedImage src="https://example.test/a.png" alt="Aria" />);
    await findPicture("Aria");
    rerender(<ManagedImage src="managed:b.png" alt="Aria" />);
    expect(screen.getByRole("img", { name: "Aria" })).toHaveTextContent("◇");
    expect(reads).toHaveLength(1);
  });
});
