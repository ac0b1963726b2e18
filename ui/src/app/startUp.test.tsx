import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { act } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { startUp } from "./startUp";

const startPage = readFileSync(resolve(__dirname, "../../index.html"), "utf8");

afterEach(() => {
  document.body.innerHTML = "";
  localStorage.clear();
});

describe("start page", () => {
  it("is dark before the style sheet arrives and carries the host's nonce placeholder", () => {
    expect(startPage).toContain(
      '<style nonce="__CORVANEL_STYLE_NONCE__">html,body,#root{margin:0;height:100%;background:#202021;color:#e7e7e8;color-scheme:dark}</style>',
    );
    expect(startPage).toContain('<html lang="en">');
    expect(startPage).toContain('href="/assets/App Icon/icon_32.png"');
  });

  it("holds only #root with the placeholder, which the App replaces", async () => {
    const body = /<body>([\s\S]*)<\/body>/.exec(startPage)![1].trim();
    expect(body).toBe(
      '<div id="root"><div style="padding:24px;font:14px system-ui">Loading Corvanel... If this remains, close the window and reopen the application.</div></div>',
    );
    document.body.innerHTML = body;
    localStorage.setItem("cv.theme", "navy");
    await act(async () => {
      startUp();
      // Applied before the App has drawn anything.
      expect(document.documentElement.dataset.theme).toBe("navy");
      expect(document.querySelector(".app")).toBeNull();
    });
    // No folder chosen in the preview: the default data's theme is applied and stored.
    expect(document.documentElement.dataset.theme).toBe("gray");
    expect(document.getElementById("root")!.textContent).not.toContain("Loading Corvanel...");
    expect(document.querySelector(".app-header")).toBeInTheDocument();
  });
});
