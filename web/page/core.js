// The core compiled to WebAssembly, as the page calls it: each call that runs script lines resolves
// to how it ended once its lines are done (pauses and turns given to the page included).
import { pictureCalls } from './picture-core.js';
import { debugCalls } from './debug-core.js';

export const Outcome = { Ended: 0, Failed: 1, Interrupted: 2, FrameLimit: 3, Paused: 4 };

export const WorkFolder = '/work';
const GuideFile = '/guide/language.md';

// What KelvoSectionsOn answers, bit by bit.
export const SectionBits = { LeftClick: 1, RightClick: 2, Key: 4, MouseMove: 8, Timer: 16, MainHalted: 32 };

// What KelvoGuideLink answers: where a link of the language guide leads.
export const GuideLink = { Plain: 0, Chapter: 1, Example: 2 };

// What KelvoTickDue answers: what a timer tick that falls due does.
export const TickAction = { Run: 0, Hold: 1, Drop: 2, RunForHeld: 3 };

// The program's download, compilation and files begun, before the page is ready to take its
// calls: `page` gets them once loadCore is given it. `options` go to the module as they are: a
// published game gives the program and the files themselves (wasmBinary, getPreloadedPackage)
// instead of their addresses.
export function startCore(options = {}) {
  const page = {};
  // eslint-disable-next-line no-undef
  const module = KelvoModule({ kelvoPage: page, ...options }).then(m => {
    // Its first state and the working folder, at once: the page's thread is still free then.
    m.ccall('KelvoStart', null, ['string'], [WorkFolder]);
    return m;
  });
  return { page, module };
}

// The core ready for `page`'s calls (paint, resize, timer...), from what startCore began.
export async function loadCore(page, options = {}, started = startCore(options)) {
  Object.assign(started.page, page);
  const m = await started.module;
  const run = (name, types = [], args = []) => m.ccall(name, 'number', types, args, { async: true });
  // Text goes to the core through the heap, with its length: the stack holds a few kilobytes, and
  // a NUL byte does not end a script.
  const given = (bytes, call) => {
    const ptr = m._malloc(bytes.length || 1);
    try {
      m.HEAPU8.set(bytes, ptr);
      return call(ptr, bytes.length);
    } finally {
      m._free(ptr);
    }
  };
  const utf8 = text => new TextEncoder().encode(text);
  // A line as the editor holds it, its UTF-16 units, so that positions are the editor's.
  const given16 = (text, call) => {
    const ptr = m._malloc(2 * text.length || 2);
    try {
      for (let i = 0; i < text.length; ++i) m.HEAPU16[(ptr >> 1) + i] = text.charCodeAt(i);
      return call(ptr, text.length);
    } finally {
      m._free(ptr);
    }
  };
  // The bytes that a call hands back, their length written to the place it was given.
  const handed = call => {
    const size = m._malloc(4);
    try {
      const ptr = call(size);
      return m.HEAPU8.slice(ptr, ptr + m.HEAP32[size >> 2]);
    } finally {
      m._free(size);
    }
  };
  const textOf = bytes => new TextDecoder().decode(bytes);
  return {
    // False, and the script as it was, when the text would make a script file over the limit.
    setScript: text => given(utf8(text), (p, n) => m._KelvoSetScript(p, n)) !== 0,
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
    mainOverText: () => m.UTF8ToString(m._KelvoMainOverText()),
    timerEnabled: () => m._KelvoTimerEnabled() !== 0,
    register: i => m._KelvoRegister(i),
    limitFrames: n => m._KelvoLimitFrames(n),
    // "record": the frames shown from now on go to the page's recordedFrame; the end at `ms` of the
    // recording's clock gives the number of frames kept.
    recordStart: () => m._KelvoRecordStart(),
    recordFinish: ms => m._KelvoRecordFinish(ms),
    // Editor text to the bytes of a script file (Windows-1252, CR LF).
    fileBytes: text => given(utf8(text), (p, n) => handed(size => m._KelvoFileBytes(p, n, size))),
    editorText: bytes => textOf(given(bytes, (p, n) => handed(size => m._KelvoEditorText(p, n, size)))),
    // The picture files that the script names, as the working folder would hold them.
    pictureNames: text =>
      textOf(given(utf8(text), (p, n) => handed(size => m._KelvoPictureNames(p, n, size)))).split('\n').filter(Boolean),
    // The editor's check: [{ line, start, length, text }], by line and column (start and length in
    // the line's bytes as the script file holds them).
    check: text => {
      const count = given(utf8(text), (p, n) => m._KelvoCheck(p, n));
      return Array.from({ length: count }, (_, i) => ({
        line: m._KelvoFindingLine(i), start: m._KelvoFindingStart(i), length: m._KelvoFindingLength(i),
        text: m.UTF8ToString(m._KelvoFindingText(i)),
      }));
    },
    // The code editor's colours of a line: [[start, length, kind], ...] in the line's characters.
    colourLine: text => given16(text, (p, n) => {
      const count = m._KelvoColourLine(p, n), at = m._KelvoColourSpans() >> 2;
      return Array.from({ length: count }, (_, i) => Array.from(m.HEAP32.subarray(at + 3 * i, at + 3 * i + 3)));
    }),
    // What the word at `column` of a line shows on hover: { text, colour } (colour -1 for none), or
    // null for nothing.
    hoverAt: (text, column) => given16(text, (p, n) => {
      const shown = m.UTF8ToString(m._KelvoHoverText(p, n, column));
      return shown ? { text: shown, colour: m._KelvoHoverColour() } : null;
    }),
    // The handler sections that are on (SectionBits), and whether a halted main program waits.
    sectionsOn: () => m._KelvoSectionsOn(),
    // What a timer tick does now (TickAction), by whether a run goes on and a tick waits already.
    tickDue: (runGoingOn, tickHeld) => m._KelvoTickDue(runGoingOn ? 1 : 0, tickHeld ? 1 : 0),
    // The language guide, built into the page, and how its links read: a heading's anchor, and
    // where a link leads ({ kind: GuideLink, target }: a chapter's anchor or an example's file).
    guide: () => textOf(m.FS.readFile(GuideFile)),
    guideAnchor: heading => m.UTF8ToString(given(utf8(heading), (p, n) => m._KelvoGuideAnchor(p, n))),
    guideLink: href => {
      const kind = given(utf8(href), (p, n) => m._KelvoGuideLink(p, n));
      return { kind, target: m.UTF8ToString(m._KelvoGuideLinkTarget()) };
    },
    scriptLimit: m._KelvoScriptLimit(),
    pictureLimit: m._KelvoPictureLimit(),
    scriptLimitText: m.UTF8ToString(m._KelvoScriptLimitText()),
    // The error box's text that refuses a script file as too large to open, or to write.
    tooLargeText: (name, writing) =>
      m.UTF8ToString(given(utf8(`${name}\0`), p => m._KelvoTooLargeText(p, writing ? 1 : 0))),
    // The picture editor's calls.
    picture: pictureCalls(m, given, handed),
    // The status line's rules: what happened goes in (bits are SectionBits), the one text to show
    // comes out.
    status: {
      running: bits => m._KelvoStatusRunning(bits),
      linesOver: () => m._KelvoStatusLinesOver(),
      stopped: text => m.ccall('KelvoStatusStopped', null, ['string'], [text]),
      mainOver: text => m.ccall('KelvoStatusMainOver', null, ['string'], [text]),
      runOver: () => m._KelvoStatusRunOver(),
      error: (line, text) => m.ccall('KelvoStatusError', null, ['number', 'string'], [line, text]),
      edited: () => m._KelvoStatusEdited(),
      finding: (line, text) => m.ccall('KelvoStatusFinding', null, ['number', 'string'], [line, text]),
      focus: (withoutFocus, keysToScript) => m._KelvoStatusFocus(withoutFocus ? 1 : 0, keysToScript ? 1 : 0),
      text: () => m.UTF8ToString(m._KelvoStatusText()),
    },
    // The debugger's calls.
    debug: debugCalls(m, run, given),
    fs: m.FS,
  };
}
