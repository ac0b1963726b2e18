import { selectAllOnFocus } from "./selectAllOnFocus";

describe("selectAllOnFocus", () => {
  let frames: FrameRequestCallback[] = [];
  beforeEach(() => {
    frames = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => frames.push(callback));
  });
  afterEach(() => {
    vi.restoreAllMocks();
    document.body.replaceChildren();
  });

  function focusedInput(text: string): HTMLInputElement {
    const input = document.createElement("input");
    input.value = text;
    document.body.append(input);
    input.focus();
    selectAllOnFocus({ currentTarget: input });
    return input;
  }

  const runFrames = () => frames.splice(0).forEach((callback) => callback(0));

  it("selects the text at once and again on the next frame", () => {
    const input = focusedInput("220");
    expect([input.selectionStart, input.selectionEnd]).toEqual([0, 3]);
    input.setSelectionRange(3, 3);
    runFrames();
    expect([input.selectionStart, input.selectionEnd]).toEqual([0, 3]);
  });

  it("leaves what was typed before a slow frame alone", () => {
    const input = focusedInput("220");
    input.value = "2";
    input.setSelectionRange(1, 1);
    runFrames();
    expect([input.selectionStart, input.selectionEnd]).toEqual([1, 1]);
  });
});
