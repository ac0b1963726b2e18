import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { useCommitOnceEdit } from "./useCommitOnceEdit";

describe("useCommitOnceEdit", () => {
  it("gives the typed edit to one finish only, so a blur after Enter commits nothing", () => {
    const { result } = renderHook(() => useCommitOnceEdit<{ field: string; text: string }>());
    act(() => result.current.start({ field: "level", text: "1" }));
    act(() => result.current.change("12"));
    expect(result.current.edit).toEqual({ field: "level", text: "12" });
    let first: unknown;
    let second: unknown;
    act(() => {
      first = result.current.finish();
      // Before the redraw: the removal's blur finds the edit ended already.
      expect(result.current.editing()).toBe(false);
      second = result.current.finish();
    });
    expect([first, second]).toEqual([{ field: "level", text: "12" }, null]);
    expect(result.current.edit).toBeNull();
  });

  it("drops the edit on cancel and takes no text while none runs", () => {
    const { result } = renderHook(() => useCommitOnceEdit<{ text: string }>());
    act(() => result.current.change("lost"));
    expect(result.current.edit).toBeNull();
    act(() => result.current.start({ text: "5" }));
    expect(result.current.editing()).toBe(true);
    act(() => result.current.cancel());
    expect(result.current.edit).toBeNull();
    expect(result.current.finish()).toBeNull();
  });
});
