// The core compiled to WebAssembly, as the page calls it: each call that runs script lines resolves
// to how it ended once its lines are done (pauses and turns given to the page included).
export const Outcome = { Ended: 0, Failed: 1, Interrupted: 2, FrameLimit: 3 };

export const WorkFolder = '/work';

export async function loadCore(page) {
  // eslint-disable-next-line no-undef
  const m = await KelvoModule({ kelvoPage: page });
  const run = (name, types = [], args = []) => m.ccall(name, 'number', types, args, { async: true });
  m.ccall('KelvoStart', null, ['string'], [WorkFolder]);
  return {
    setScript: text => m.ccall('KelvoSetScript', null, ['string'], [text]),
    lineCount: () => m._KelvoLineCount(),
    run: () => run('KelvoRun'),
    mouseDown: (held, x, y) => run('KelvoMouseDown', ['number', 'number', 'number'], [held, x, y]),
    mouseMove: (x, y) => run('KelvoMouseMove', ['number', 'number'], [x, y]),
    keyDown: code => run('KelvoKeyDown', ['number'], [code]),
    timerTick: () => run('KelvoTimerTick'),
    returnToEditor: () => m._KelvoReturnToEditor(),
    requestStop: () => m._KelvoRequestStop(),
    errorText: () => m.UTF8ToString(m._KelvoErrorText()),
    stoppedLine: () => m._KelvoStoppedLine(),
    timerEnabled: () => m._KelvoTimerEnabled() !== 0,
    register: i => m._KelvoRegister(i),
    limitFrames: n => m._KelvoLimitFrames(n),
    // Editor text to the bytes of a script file (Windows-1252, CR LF).
    fileBytes(text) {
      const size = m._malloc(4);
      const ptr = m.ccall('KelvoFileBytes', 'number', ['string', 'number'], [text, size]);
      const bytes = m.HEAPU8.slice(ptr, ptr + m.HEAP32[size >> 2]);
      m._free(size);
      return bytes;
    },
    editorText(bytes) {
      const ptr = m._malloc(bytes.length || 1);
      m.HEAPU8.set(bytes, ptr);
      const text = m.UTF8ToString(m._KelvoEditorText(ptr, bytes.length));
      m._free(ptr);
      return text;
    },
    fs: m.FS,
  };
}
