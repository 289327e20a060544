// The core's debugger as the page calls it (web/glue/DebugApi.cpp): the breakpoints handed over,
// the runs and events through it, the moves from a stop, and what the panel shows of a stop.

// The moves in the core's order.
export const Moves = ['continue', 'step', 'frame', 'to cursor', 'step back', 'frame back'];
// The events in the core's order (the run button's run first).
const Events = { start: 0, mouseDown: 1, mouseMove: 2, key: 3, tick: 4 };

// `m` is the module, `run(name, types, args)` a call that may pause, `given(bytes, call)` moves
// bytes through its heap.
export function debugCalls(m, run, given) {
  const utf8 = text => new TextEncoder().encode(text);
  const event = (kind, held = 0, x = 0, y = 0, key = 0) =>
    run('KelvoDebugEvent', ['number', 'number', 'number', 'number', 'number'], [Events[kind], held, x, y, key]);
  return {
    // [{ line, condition }] and the watched registers; the reason that a condition cannot be read
    // (that breakpoint left out), or ''.
    arm(breakpoints, watches) {
      m._KelvoDebugClear();
      let refused = '';
      for (const { line, condition } of breakpoints) {
        const why = m.UTF8ToString(given(utf8(condition), (p, n) => m._KelvoDebugBreakpoint(line, p, n)));
        refused ||= why;
      }
      for (const reg of watches) m._KelvoDebugWatch(reg);
      return refused;
    },
    checkCondition: text => m.UTF8ToString(given(utf8(text), (p, n) => m._KelvoDebugCheckCondition(p, n))),
    // What a breakpoint's mark says under the pointer: "breakpoint when #10 >= 500".
    breakpointTip: condition => m.UTF8ToString(given(utf8(condition), (p, n) => m._KelvoBreakpointTip(p, n))),
    // What the condition dialog asks for line `line` (from 0).
    conditionPrompt: line => m.UTF8ToString(m._KelvoConditionPrompt(line)),
    continueWhileRunningText: () => m.UTF8ToString(m._KelvoDebugContinueText()),
    start: () => event('start'),
    mouseDown: (held, x, y) => event('mouseDown', held, x, y),
    mouseMove: (x, y) => event('mouseMove', 0, x, y),
    keyDown: code => event('key', 0, 0, 0, code),
    timerTick: () => event('tick'),
    move: (name, line = 0) => run('KelvoDebugMove', ['number', 'number'], [Moves.indexOf(name), line]),
    abandon: () => m._KelvoDebugAbandon(),
    stopped: () => m._KelvoDebugStopped() !== 0,
    // { line, where, status, refused, lines: [{ line, text }], registers: [{ reg, name, decimal, hex,
    // swatch, changed, watched }], state }
    view: () => JSON.parse(m.UTF8ToString(m._KelvoDebugView())),
    // A picture slot (1 to 20), or the back buffer for 0: { width, height, rgba }; width 0 for none.
    picture(slot) {
      const size = m._malloc(8);
      try {
        const p = m._KelvoDebugPicture(slot, size, size + 4);
        const [width, height] = m.HEAP32.subarray(size >> 2, (size >> 2) + 2);
        return { width, height, rgba: new Uint8ClampedArray(m.HEAPU8.slice(p, p + width * height * 4)) };
      } finally {
        m._free(size);
      }
    },
  };
}
