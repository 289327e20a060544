// The core's picture editor as the page calls it (web/glue/PictureApi.cpp): one picture at a time,
// every pixel of it drawn, undone and written by the core.

// `m` is the module; `given(bytes, call)` and `handed(call)` move bytes through its heap.
export function pictureCalls(m, given, handed) {
  const utf8 = text => new TextEncoder().encode(text);
  // A string for a call that reads it as C text.
  const withText = (text, call) => given(utf8(`${text}\0`), p => call(p));
  const canvasBytes = (p, n) => new Uint8ClampedArray(m.HEAPU8.subarray(p, p + n));
  const lines = p => m.UTF8ToString(p).split('\n');
  // The selection's { x, y, w, h }; w is 0 when nothing is selected.
  const selection = () => {
    const area = m._malloc(16);
    try {
      m._KelvoPictureSelection(area);
      const [x, y, w, h] = m.HEAP32.subarray(area >> 2, (area >> 2) + 4);
      return { x, y, w, h };
    } finally {
      m._free(area);
    }
  };
  return {
    // The names of the tools and of the changes of the whole picture, in the order of their buttons.
    tools: () => lines(m._KelvoPictureTools()),
    transforms: () => lines(m._KelvoPictureTransforms()),
    // What a keydown does by the core's table of keys ('undo', 'close', ...), or ''; the Command
    // key counts as Ctrl.
    keyAction: e => withText(e.key, p => m.UTF8ToString(m._KelvoPictureKeyAction(e.ctrlKey || e.metaKey ? 1 : 0,
      e.shiftKey ? 1 : 0, e.altKey ? 1 : 0, p))),
    // What the pointer draws with: the tool by its name, the colour as 0xRRGGBB, shapes filled or not.
    chooseTool: name => withText(name, p => m._KelvoPictureChooseTool(p)),
    tool: () => m.UTF8ToString(m._KelvoPictureTool()),
    chooseColour: rgb => m._KelvoPictureChooseColour(rgb),
    colour: () => m._KelvoPictureColour(),
    chooseFilled: filled => m._KelvoPictureChooseFilled(filled ? 1 : 0),
    // The picture file named at the cursor (`column`, in the line's characters), or ''.
    at: (line, column) => {
      const bytes = utf8(line);
      const cursor = utf8(line.slice(0, column)).length;
      return m.UTF8ToString(given(bytes, (p, n) => m._KelvoPictureAt(p, n, cursor)));
    },
    // 'opened', 'missing', or the error's text.
    open: file => {
      const r = withText(file, p => m._KelvoPictureOpen(p));
      return r === 1 ? 'opened' : r === 0 ? 'missing' : m.UTF8ToString(m._KelvoPictureError());
    },
    // '' once made, else the error's text.
    make: (file, w, h) => (withText(file, p => m._KelvoPictureNew(p, w, h)) === 1 ? '' : m.UTF8ToString(m._KelvoPictureError())),
    path: () => m.UTF8ToString(m._KelvoPicturePath()),
    width: () => m._KelvoPictureWidth(),
    height: () => m._KelvoPictureHeight(),
    // RGBA bytes for a canvas, the key colour transparent.
    rgba: () => {
      const n = m._KelvoPictureWidth() * m._KelvoPictureHeight() * 4;
      return canvasBytes(m._KelvoPictureRgba(), n);
    },
    selection,
    // The selected pixels as { w, h, rgba } (the key colour clear), or null.
    selected: () => {
      const { w, h } = selection();
      return w ? { w, h, rgba: canvasBytes(m._KelvoPictureSelectedRgba(), w * h * 4) } : null;
    },
    eraseSelection: () => m._KelvoPictureEraseSelection() === 1,
    // RGBA bytes of a w by h image float over the picture, selected: '' once pasted, else the error's text.
    paste: (rgba, w, h) => (given(new Uint8Array(rgba.buffer, rgba.byteOffset, rgba.byteLength), (p, n) => m._KelvoPicturePaste(p, n, w, h)) === 1
      ? '' : m.UTF8ToString(m._KelvoPictureError())),
    // What the status line says when the clipboard holds no picture to paste.
    noPasteText: () => m.UTF8ToString(m._KelvoPictureNoPasteText()),
    // The pointer went down with the tool chosen: true when the picker took the colour there.
    down: (x, y) => m._KelvoPictureDown(x, y) !== 0,
    move: (x, y) => m._KelvoPictureMove(x, y),
    // True when the press changed the picture (one undo step).
    up: () => m._KelvoPictureUp() !== 0,
    // True while a press is under way.
    pressed: () => m._KelvoPicturePressed() !== 0,
    undo: () => m._KelvoPictureUndo() !== 0,
    redo: () => m._KelvoPictureRedo() !== 0,
    // True when the picture changed (one undo step).
    transform: name => withText(name, p => m._KelvoPictureTransform(p)) === 1,
    // 'resized', 'same' (that size already), or the error's text.
    resize: (w, h) => {
      const r = m._KelvoPictureResize(w, h);
      return r === 1 ? 'resized' : r === 0 ? 'same' : m.UTF8ToString(m._KelvoPictureError());
    },
    pointer: (x, y) => m.UTF8ToString(m._KelvoPicturePointer(x, y)),
    // The colours offered, each in the place it had: new ones come at the end.
    palette: () => {
      const count = m._malloc(4);
      try {
        const p = m._KelvoPicturePalette(count);
        return Array.from(m.HEAP32.subarray(p >> 2, (p >> 2) + m.HEAP32[count >> 2]));
      } finally {
        m._free(count);
      }
    },
    // The BMP file's bytes, as Kelvo's writer makes them.
    encode: () => handed(size => m._KelvoPictureEncode(size)),
    savedText: name => withText(name, p => m.UTF8ToString(m._KelvoPictureSavedText(p))),
    // The picture as it is now is the one its file holds.
    saved: () => m._KelvoPictureSaved(),
    // True when the picture differs from the one last saved, or opened.
    unsaved: () => m._KelvoPictureUnsaved() !== 0,
  };
}
