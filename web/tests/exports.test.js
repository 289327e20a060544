// The core's exports in headless Chromium, called as the page's script calls them but with numbers
// that its controls never give: each answers at once, reads nothing past what it was given, and
// refuses what it cannot be (an unknown event, a picture of no pixels, bytes that are not the
// picture they name).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { testBench, openPage } from './support.js';

const bench = testBench('exports');

// A core of its own in a page of the site, as window.m, with the page's calls doing nothing, and
// helpers that move bytes and numbers through its heap.
async function freshCore() {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(async () => {
    // eslint-disable-next-line no-undef
    const m = await KelvoModule({ kelvoPage: { paint() {}, resize() {}, timer() {}, screenTime: () => -1, recordedFrame() {} } });
    m.ccall('KelvoStart', null, ['string'], ['/work']);
    window.m = m;
    // `call(pointer, length)` with `text`'s UTF-8 bytes on the heap.
    window.withText = (text, call) => {
      const bytes = new TextEncoder().encode(text), p = m._malloc(bytes.length + 1);
      m.HEAPU8.set(bytes, p);
      m.HEAPU8[p + bytes.length] = 0;
      try {
        return call(p, bytes.length);
      } finally {
        m._free(p);
      }
    };
    // [what `call(pointer)` answers, the int it wrote there].
    window.withInt = call => {
      const p = m._malloc(4);
      m.HEAP32[p >> 2] = -7;
      try {
        return [call(p), m.HEAP32[p >> 2]];
      } finally {
        m._free(p);
      }
    };
    window.text = p => m.UTF8ToString(p);
    // The selection's x, y, width and height, as "x,y,w,h".
    window.selection = () => {
      const p = m._malloc(16);
      m._KelvoPictureSelection(p);
      const area = Array.from(m.HEAP32.subarray(p >> 2, (p >> 2) + 4));
      m._free(p);
      return area.join(',');
    };
  });
  return page;
}

// [what, a call in the page, what it answers]: the picture editor's calls with no picture open.
const NoPicture = [
  ['width and height', () => [m._KelvoPictureWidth(), m._KelvoPictureHeight()], [0, 0]],
  ['its pixels', () => m._KelvoPictureRgba(), 0],
  ['its palette', () => withInt(p => m._KelvoPicturePalette(p))[1], 0],
  ['its file\'s bytes', () => withInt(p => m._KelvoPictureEncode(p))[1], 0],
  ['what saving it said', () => withText('p.bmp', p => text(m._KelvoPictureSavedText(p))), ''],
  ['a tool', () => [withText('picker', p => m._KelvoPictureChooseTool(p)), text(m._KelvoPictureTool())], [0, '']],
  ['a press', () => {
    const down = m._KelvoPictureDown(1, 1);
    m._KelvoPictureMove(3, 3);
    return [down, m._KelvoPicturePressed(), m._KelvoPictureUp()];
  }, [0, 0, 0]],
  ['a selection', () => {
    m._KelvoPictureDown(1, 1);
    m._KelvoPictureMove(3, 3);
    m._KelvoPictureUp();
    return [m._KelvoPictureSelectedRgba(), selection()];
  }, [0, '0,0,0,0']],
];

test('the picture editor\'s calls with no picture open answer as for no picture', async () => {
  const page = await freshCore();
  for (const [what, call, answer] of NoPicture)
    assert.deepEqual(await page.evaluate(call), answer, what);
  assert.deepEqual(page.errors, []);
});

// A picture of no pixels, or bytes that are not the w by h pixels they are said to be, is refused
// and the picture stays as it was.
test('sizes that are no picture are refused: new, canvas size and a paste', async () => {
  const page = await freshCore();
  const answers = await page.evaluate(() => {
    const make = (w, h) => withText('made.bmp', p => m._KelvoPictureNew(p, w, h));
    const error = () => text(m._KelvoPictureError());
    const size = () => `${m._KelvoPictureWidth()}x${m._KelvoPictureHeight()}`;
    // `bytes` bytes of opaque red, pasted as a w by h image.
    const paste = (bytes, w, h) => {
      const p = m._malloc(bytes);
      for (let i = 0; i < bytes; i += 4) m.HEAPU8.set([255, 0, 0, 255], p + i);
      try {
        const pasted = m._KelvoPicturePaste(p, bytes, w, h);
        return [pasted, pasted === 1 ? '' : error(), selection()];
      } finally {
        m._free(p);
      }
    };
    return {
      none: [make(0, 0), error(), size()],
      made: [make(8, 8), size()],
      zero: [m._KelvoPictureResize(0, 0), error(), size()],
      negative: [m._KelvoPictureResize(-1, 5), size()],
      short: paste(64, 4096, 4096),
      whole: paste(64, 4, 4),
    };
  });
  assert.deepEqual(answers.none, [-1, 'Cannot make a picture of 0 by 0 pixels: a picture has at least one pixel on each side', '0x0']);
  assert.deepEqual(answers.made, [1, '8x8']);
  assert.deepEqual(answers.zero, [-1, 'Cannot make a picture of 0 by 0 pixels: a picture has at least one pixel on each side', '8x8']);
  assert.deepEqual(answers.negative, [-1, '8x8']);
  assert.deepEqual(answers.short, [-1, '64 bytes are no picture of 4096 by 4096 pixels', '0,0,0,0']);
  assert.deepEqual(answers.whole, [1, '', '0,0,4,4']);
  assert.deepEqual(page.errors, []);
});

// [what, a call in the page, what it answers]: sizes below 0 and places outside the text read
// nothing; numbers that are no count count nothing; coordinates past the events' range stop at its
// edge.
const OutOfRange = [
  ['a script of -1 bytes', () => withText('let #1 5', p => m._KelvoSetScript(p, -1)), 0],
  ['a check of -1 bytes', () => withText('goto nowhere', p => m._KelvoCheck(p, -1)), 0],
  ['colours of -1 units', () => withText('cls 0', p => m._KelvoColourLine(p, -1)), 0],
  ['a breakpoint tip of -1 bytes', () => withText('#1 > 5', p => text(m._KelvoBreakpointTip(p, -1))), 'breakpoint'],
  ['a file of -1 bytes', () => withText('cls 0', p => withInt(size => m._KelvoFileBytes(p, -1, size))[1]), 0],
  ['a picture\'s name before the line', () => withText('shape 1 "ball"', (p, n) => text(m._KelvoPictureAt(p, n, -1000000))), ''],
  ['frames that are no count', () => {
    for (const frames of [NaN, -Infinity, 1e300, 0]) m._KelvoLimitFrames(frames);
    return 'taken';
  }, 'taken'],
  ['a recording that ends at no time', () => [m._KelvoRecordStart(), m._KelvoRecordFinish(NaN)][1], 0],
  ['a click far off the screen', async () => {
    withText('mouse on\nend\n@btlft\nend\n', (p, n) => m._KelvoSetScript(p, n));
    await m.ccall('KelvoRun', 'number', [], [], { async: true });
    await m.ccall('KelvoMouseDown', 'number', ['number', 'number', 'number'], [1, 70000, -70000], { async: true });
    return [m._KelvoRegister(5), m._KelvoRegister(6)];
  }, [32767, -32768]],
];

test('sizes, places, counts and coordinates out of range read nothing past what was given', { timeout: 60000 }, async () => {
  const page = await freshCore();
  for (const [what, call, answer] of OutOfRange)
    assert.deepEqual(await page.evaluate(call), answer, what);
  assert.deepEqual(page.errors, []);
});

// An event that Kelvo does not know runs no line and ends as an error at once, through the
// debugger and without it.
test('an unknown event, key code or debugger move runs nothing and answers at once', { timeout: 60000 }, async () => {
  const page = await freshCore();
  const answers = await page.evaluate(async () => {
    withText('let #1 5\nend\n', (p, n) => m._KelvoSetScript(p, n));
    const event = (kind, key) => m.ccall('KelvoDebugEvent', 'number', ['number', 'number', 'number', 'number', 'number'],
      [kind, 0, 0, 0, key], { async: true });
    const told = async outcome => [await outcome, text(m._KelvoErrorText()), m._KelvoRegister(1)];
    return [
      await told(event(9, 0)),
      await told(event(3, 70000)),
      await told(m.ccall('KelvoKeyDown', 'number', ['number'], [-1], { async: true })),
    ];
  });
  // A move that the page never gives leaves the run stopped before the breakpoint's line.
  const stopped = await page.evaluate(async () => {
    withText('let #1 5\nlet #1 6\nend\n', (p, n) => m._KelvoSetScript(p, n));
    m._KelvoDebugClear();
    withText('', p => m._KelvoDebugBreakpoint(1, p, 0));
    const start = await m.ccall('KelvoDebugEvent', 'number', ['number', 'number', 'number', 'number', 'number'],
      [0, 0, 0, 0, 0], { async: true });
    const move = await m.ccall('KelvoDebugMove', 'number', ['number', 'number'], [9, 0], { async: true });
    return [start, move, text(m._KelvoErrorText()), m._KelvoRegister(1), m._KelvoDebugStopped()];
  });
  assert.deepEqual(answers, [
    [1, 'The page gave the event 9 with the key code 0, which Kelvo does not know', 0],
    [1, 'The page gave the event 3 with the key code 70000, which Kelvo does not know', 0],
    [1, 'The page gave the key code -1, which Kelvo does not know', 0],
  ]);
  assert.deepEqual(stopped, [4, 1, 'The page gave the debugger move 9, which Kelvo does not know', 5, 1]);
  assert.deepEqual(page.errors, []);
});

// The texts that the page shows are the core's: the condition dialog's question and what a paste
// says of an empty clipboard.
test('the page asks the core for the condition dialog\'s question and the empty clipboard\'s text', async () => {
  const page = await freshCore();
  const texts = await page.evaluate(() => [text(m._KelvoConditionPrompt(4)), text(m._KelvoPictureNoPasteText())]);
  assert.deepEqual(texts, ['Stop before line 5 when (for example #10 >= 500):', 'the clipboard holds no picture']);
  assert.deepEqual(page.errors, []);
});
