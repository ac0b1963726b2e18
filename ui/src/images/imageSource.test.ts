import { afterEach, describe, expect, it, vi } from "vitest";

type Deferred = { resolve: (value: string) => void; reject: (reason: unknown) => void };

/** A fake host whose read_image answers stay pending until the test settles them. */
function fakeHost() {
  const reads: { name: string; deferred: Deferred }[] = [];
  window.corvanelHost = {
    invoke: vi.fn((command: string, args: object) => {
      expect(command).toBe("read_image");
      return new Promise((resolve, reject) => {
        reads.push({ name: (args as { name: string }).name, deferred: { resolve, reject } });
      });
    }),
    listen: vi.fn(),
  };
  return reads;
}

async function loadModule() {
  vi.resetModules();
  return import("./imageSource");
}

afterEach(() => {
  delete window.corvanelHost;
});

describe("resolveImageSrc without a managed image", () => {
  it.each([
    ["", ""],
    ["   ", ""],
    ["https://example.test/a.png", "https://example.test/a.png"],
    ["http://example.test/a.png", "http://example.test/a.png"],
    ["HTTPS://EXAMPLE.TEST/A.PNG", "HTTPS://EXAMPLE.TEST/A.PNG"],
    ["data:image/png;base64,AAAA", "data:image/png;base64,AAAA"],
    ["DATA:IMAGE/PNG;base64,AAAA", "DATA:IMAGE/PNG;base64,AAAA"],
    ["/assets/App Icon/icon_48.png", "/assets/App Icon/icon_48.png"],
    ["/Assets/Class Icons/ClassButton_Kain.png", "/Assets/Class Icons/ClassButton_Kain.png"],
    [" https://example.test/a.png", ""],
    ["ftp://example.test/a.png", ""],
    ["C:\\Pictures\\a.png", ""],
    ["assets/App Icon/icon_48.png", ""],
    ["data:text/plain,hello", ""],
    ["MANAGED:1700000000.png", ""],
    ["Managed:1700000000.png", ""],
  ])("gives %j the source %j at once and asks no host", async (reference, expected) => {
    const reads = fakeHost();
    const { knownImageSrc, resolveImageSrc } = await loadModule();
    expect(knownImageSrc(reference)).toBe(expected);
    await expect(resolveImageSrc(reference)).resolves.toBe(expected);
    expect(reads).toHaveLength(0);
  });

  it("shows nothing for a managed image in the browser preview", async () => {
    const { knownImageSrc, resolveImageSrc } = await loadModule();
    expect(knownImageSrc("managed:1700000000.png")).toBe("");
    await expect(resolveImageSrc("managed:1700000000.png")).resolves.toBe("");
  });

  it("leaves a managed image on the desktop to the host read", async () => {
    fakeHost();
    const { knownImageSrc } = await loadModule();
    expect(knownImageSrc("managed:1700000000.png")).toBeNull();
  });
});

describe("managed image cache", () => {
  it("reads a name once, however many callers ask", async () => {
    const reads = fakeHost();
    const { resolveImageSrc } = await loadModule();
    const first = resolveImageSrc("managed:a.png");
    const second = resolveImageSrc("managed:a.png");
    expect(reads.map((r) => r.name)).toEqual(["a.png"]);
    reads[0].deferred.resolve("data:image/png;base64,AA==");
    await expect(first).resolves.toBe("data:image/png;base64,AA==");
    await expect(second).resolves.toBe("data:image/png;base64,AA==");
    await expect(resolveImageSrc("managed:a.png")).resolves.toBe("data:image/png;base64,AA==");
    expect(reads).toHaveLength(1);
  });

  it("sends an empty name for a bare prefix and passes the failure on", async () => {
    const reads = fakeHost();
    const { resolveImageSrc } = await loadModule();
    const pending = resolveImageSrc("managed:");
    expect(reads[0].name).toBe("");
    reads[0].deferred.reject(new Error("Invalid managed filename"));
    await expect(pending).rejects.toThrow("Invalid managed filename");
  });

  it("forgets a failed read so the next display asks again", async () => {
    const reads = fakeHost();
    const { resolveImageSrc, managedImageCache } = await loadModule();
    const pending = resolveImageSrc("managed:gone.png");
    reads[0].deferred.reject(new Error("No such file"));
    await expect(pending).rejects.toThrow("No such file");
    expect(managedImageCache.has("gone.png")).toBe(false);
    void resolveImageSrc("managed:gone.png");
    expect(reads).toHaveLength(2);
  });

  it("keeps 200 names and evicts in insertion order, not by use", async () => {
    const reads = fakeHost();
    const { resolveImageSrc, managedImageCache } = await loadModule();
    for (let i = 1; i <= 201; i++) void resolveImageSrc(`managed:${i}.png`);
    expect(managedImageCache.size).toBe(200);
    expect(managedImageCache.has("1.png")).toBe(false);

    void resolveImageSrc("managed:2.png");
    expect(reads).toHaveLength(201);
    void resolveImageSrc("managed:1.png");
    expect(reads).toHaveLength(202);
    expect(managedImageCache.has("2.png")).toBe(false);
    expect([...managedImageCache.keys()].at(-1)).toBe("1.png");
  });

  it("never lets a stale failure evict a newer read of the same name", async () => {
    const reads = fakeHost();
    const { resolveImageSrc, managedImageCache } = await loadModule();
    const stale = resolveImageSrc("managed:x.png");
    for (let i = 1; i <= 200; i++) void resolveImageSrc(`managed:${i}.png`);
    expect(managedImageCache.has("x.png")).toBe(false);
    const fresh = resolveImageSrc("managed:x.png");
    reads.find((r) => r.name === "x.png")!.deferred.reject(new Error("late failure"));
    await expect(stale).rejects.toThrow("late failure");
    expect(managedImageCache.get("x.png")).toBe(fresh);
    reads.filter((r) => r.name === "x.png")[1].deferred.resolve("data:image/png;base64,BB==");
    await expect(resolveImageSrc("managed:x.png")).resolves.toBe("data:image/png;base64,BB==");
    expect(reads.filter((r) => r.name === "x.png")).toHaveLength(2);
  });
});
