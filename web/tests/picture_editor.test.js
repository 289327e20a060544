// The page's picture editor in headless Chromium: a script names a missing picture, Ctrl+click on
// the name offers a new one, a few pixels drawn and saved into the working folder show on the
// screen when the script runs, and the downloaded BMP is read back by the desktop program's own
// reader; each tool of the panel is the core's tool of its name; flips, turns, the canvas size and
// the selection's moves, copies, cuts, pastes and deletions are undone in one step; closing with unsaved changes asks; a picture keeps its depth.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { Root, testBench, openPage, idle, pngPicture, shownPicture, downloadsTo } from './support.js';

const bench = testBench('picture-editor');
const Kelvo = process.env.KELVO_BIN || path.join(Root, 'build/kelvo');
const Script = 'cls 0xffffff\nfig "dot" 10 20 0\n';
const Red = [255, 0, 0, 255], Blue = [0, 0, 255, 255], White = [255, 255, 255, 255], Magenta = [255, 0, 255, 255];

// The middle of picture pixel (x, y) on the editor's canvas, in the page's coordinates.
async function pixelPoint(page, x, y) {
  const { left, top, zoom } = await page.$eval('#PictureEditor canvas', c => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, zoom: window.kelvo.pictures.zoom };
  });
  return { x: left + (x + 0.5) * zoom, y: top + (y + 0.5) * zoom };
}

// A press on the first pixel, moves through the others, a release on the last.
async function stroke(page, ...pixels) {
  const [first, ...rest] = pixels;
  const a = await pixelPoint(page, ...first);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (const p of rest) {
    const b = await pixelPoint(page, ...p);
    await page.mouse.move(b.x, b.y, { steps: 4 });
  }
  await page.mouse.up();
}

async function chooseColour(page, hex) {
  await page.$eval('#PictureEditor [name=colour]', (e, value) => {
    e.value = value;
    e.dispatchEvent(new Event('input'));
  }, hex);
}

const screenPixel = (shown, x, y) => [...shown.rgba.subarray((y * shown.width + x) * 4, (y * shown.width + x) * 4 + 4)];

test('a missing picture named in the script: made, drawn, saved, run, downloaded', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), Script);
  // Ctrl+click on the name on the second line.
  const at = await page.evaluate(() => {
    const view = window.kelvo.editor.view, line = view.state.doc.line(2);
    const c = view.coordsAtPos(line.from + 'fig "d'.length);
    return { x: c.left + 1, y: (c.top + c.bottom) / 2 };
  });
  await page.click('#Fonte');  // the keys go to the editor, not to the script
  await page.keyboard.down('Control');
  await page.mouse.click(at.x, at.y);
  await page.keyboard.up('Control');
  assert.equal(await page.$eval('#PictureEditor [name=ask]', e => e.textContent), 'dot.bmp does not exist: make a new picture?');
  assert.equal(await page.$eval('#PictureEditor [name=width]', e => e.value), '32');
  await page.$eval('#PictureEditor [name=width]', e => { e.value = '4'; });
  await page.$eval('#PictureEditor [name=height]', e => { e.value = '3'; });
  await page.click('#PictureEditor [name=make]');
  assert.match(await page.$eval('#PictureEditor .caption', e => e.textContent), /^dot\.bmp - picture editor$/);
  assert.ok(await page.evaluate(() => window.kelvo.pictures.zoom) >= 4, 'fit, with the grid');

  // A red line across the top row, a blue pixel, then one undone and done again.
  await chooseColour(page, '#ff0000');
  await stroke(page, [0, 0], [3, 0]);
  await chooseColour(page, '#0000ff');
  await stroke(page, [1, 2]);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.press('KeyY');
  await page.keyboard.up('Control');
  // The pointer's position and colour.
  const over = await pixelPoint(page, 1, 2);
  await page.mouse.move(over.x, over.y);
  assert.match(await page.$eval('#PictureEditor .status', e => e.textContent), /^1, 2: blue/);
  const key = await pixelPoint(page, 3, 2);
  await page.mouse.move(key.x, key.y);
  assert.equal(await page.$eval('#PictureEditor .status', e => e.textContent), '3, 2: the key colour (drawn as transparent)');
  await page.click('#PictureEditor [name=save]');
  await page.waitForFunction(() => document.querySelector('#PictureEditor .status').textContent.startsWith('saved'));
  assert.equal(await page.$eval('#PictureEditor .status', e => e.textContent), 'saved dot.bmp at 24 bits');

  const dir = fs.mkdtempSync(path.join(bench.work, 'download-'));
  const downloaded = (await downloadsTo(page, dir))('dot.bmp');
  await page.click('#PictureEditor [name=download]');
  const bytes = await downloaded;

  await page.click('#PictureEditor [name=close]');
  await page.click('#Rodar');
  await idle(page);
  const shown = await shownPicture(page);
  const expected = [[Red, Red, Red, Red], [White, White, White, White], [White, Blue, White, White]];
  for (let y = 0; y < 3; ++y)
    for (let x = 0; x < 4; ++x) assert.deepEqual(screenPixel(shown, 10 + x, 20 + y), expected[y][x], `screen ${10 + x}, ${20 + y}`);
  assert.deepEqual(page.errors, []);

  // The desktop program reads the downloaded file: "fig" in mode 1 draws it whole, key colour too.
  fs.writeFileSync(path.join(dir, 'show.fnt'), 'fig "dot" 0 0 1\n');
  execFileSync(Kelvo, ['--headless', '--png', path.join(dir, 'shown.png'), path.join(dir, 'show.fnt')]);
  const desktop = pngPicture(path.join(dir, 'shown.png'));
  const file = [[Red, Red, Red, Red], [Magenta, Magenta, Magenta, Magenta], [Magenta, Blue, Magenta, Magenta]];
  for (let y = 0; y < 3; ++y)
    for (let x = 0; x < 4; ++x) assert.deepEqual(screenPixel(desktop, x, y), file[y][x], `file ${x}, ${y}`);
  assert.equal(bytes.subarray(0, 2).toString(), 'BM');
  await page.close();
});

// Each tool of the panel reaches the core's tool of the same name: strokes on a new 7 by 7
// picture of the key colour, and the pixels that tell the tools apart.
const K = 'key', R = 'red';
const ToolCases = [
  { tool: 'pencil', strokes: [[[1, 1], [5, 1], [5, 5]]], expect: [[5, 3, R], [3, 3, K]] },
  { tool: 'line', strokes: [[[1, 1], [5, 1], [5, 5]]], expect: [[3, 3, R], [5, 3, K], [3, 1, K]] },
  { tool: 'rectangle', strokes: [[[1, 1], [5, 5]]], expect: [[1, 3, R], [5, 5, R], [3, 3, K]] },
  { tool: 'rectangle', filled: true, strokes: [[[1, 1], [5, 5]]], expect: [[3, 3, R], [0, 0, K]] },
  { tool: 'ellipse', strokes: [[[0, 0], [6, 6]]], expect: [[3, 0, R], [0, 0, K], [3, 3, K]] },
  { tool: 'ellipse', filled: true, strokes: [[[0, 0], [6, 6]]], expect: [[3, 3, R], [0, 0, K]] },
  { tool: 'fill', strokes: [[[3, 3]]], expect: [[0, 0, R], [6, 6, R]] },
  { tool: 'eraser', before: 'fill', strokes: [[[3, 3]]], expect: [[3, 3, K], [0, 0, R]] },
  { tool: 'picker', before: 'fill', strokes: [[[3, 3]]], expect: [[3, 3, R]], colour: '#ff0000' },
];

test('each tool draws as the tool of its name', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  for (const c of ToolCases) {
    const name = `${c.tool}${c.filled ? ' filled' : ''}`;
    await page.evaluate(() => window.kelvo.pictures.open('tools.bmp'));
    await page.$$eval('#PictureEditor [name=width], #PictureEditor [name=height]', sides => sides.forEach(e => { e.value = '7'; }));
    await page.click('#PictureEditor [name=make]');
    await page.$eval('#PictureEditor [name=filled]', (e, on) => { e.checked = on; }, Boolean(c.filled));
    await chooseColour(page, '#ff0000');
    if (c.before) {
      await page.click(`#PictureEditor [name=tool][value=${c.before}]`);
      await stroke(page, [3, 3]);
      await chooseColour(page, '#0000ff');
    }
    await page.click(`#PictureEditor [name=tool][value=${c.tool}]`);
    for (const s of c.strokes) await stroke(page, ...s);
    const rgba = await page.evaluate(() => [...window.kelvo.core.picture.rgba()]);
    for (const [x, y, colour] of c.expect) {
      const at = rgba.slice((y * 7 + x) * 4, (y * 7 + x) * 4 + 4);
      assert.deepEqual(at, colour === R ? Red : [0, 0, 0, 0], `${name} at ${x}, ${y}`);
    }
    if (c.colour) assert.equal(await page.$eval('#PictureEditor [name=colour]', e => e.value), c.colour, name);
    await page.click('#PictureEditor [name=close]');
    await page.click('#PictureEditor [name=closeDiscard]');
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

// What changes the picture as a whole or by its selection, each on a 3 by 2 picture of white with a
// red and a blue pixel: the steps (a button, a new canvas size, a drag of the selection tool), the
// picture after them (rows of pixels; Clear the key colour) and after one undo (before them unless said).
const W = White, Before = [[Red, Blue, W], [W, W, W]], Clear = [0, 0, 0, 0];
const button = name => ['click', `[name=${name}]`];
const turn = name => ['click', `[name=transform][value="${name}"]`];
const WholeCases = [
  { name: 'flip left-right', steps: [turn('flip left-right')], after: [[W, Blue, Red], [W, W, W]] },
  { name: 'flip up-down', steps: [turn('flip up-down')], after: [[W, W, W], [Red, Blue, W]] },
  { name: 'turn right', steps: [turn('turn right')], after: [[W, Red], [W, Blue], [W, W]] },
  { name: 'turn left', steps: [turn('turn left')], after: [[W, W], [Blue, W], [Red, W]] },
  { name: 'canvas size 4 by 3', steps: [['size', 4, 3]], after: [[Red, Blue, W, Clear], [W, W, W, Clear], [Clear, Clear, Clear, Clear]] },
  { name: 'canvas size 2 by 1', steps: [['size', 2, 1]], after: [[Red, Blue]] },
  { name: 'selection deleted', steps: [['select', [0, 0], [1, 0]], button('erase')], after: [[Clear, Clear, W], [W, W, W]] },
  { name: 'selection moved', steps: [['select', [0, 0], [0, 0]], ['select', [0, 0], [2, 1]]], after: [[Clear, Blue, W], [W, W, Red]] },
  { name: 'copied and pasted', clipboard: true, steps: [['select', [0, 0], [1, 0]], button('copy'), ['select', [1, 1], [1, 1]], button('paste')],
    after: [[Red, Blue, W], [W, Red, Blue]] },
  { name: 'cut and pasted', clipboard: true, steps: [['select', [0, 0], [1, 0]], button('cut'), ['select', [1, 1], [1, 1]], button('paste')],
    after: [[Clear, Clear, W], [W, Red, Blue]], undone: [[Clear, Clear, W], [W, W, W]] },
  { name: 'pasted, then moved', steps: [['select', [0, 0], [0, 0]], button('copy'), button('paste'), ['select', [0, 0], [2, 0]]],
    after: [[Red, Blue, Red], [W, W, W]] },
];
// Where the browser lets the page use the system clipboard, what another program put there is pasted.
const Green = [0, 255, 0, 255];
const SystemCases = [
  ...WholeCases.filter(c => c.clipboard),
  { name: 'pasted from another program', steps: [['select', [1, 1], [1, 1]], ['elsewhere'], button('paste')],
    after: [[Red, Blue, W], [W, Green, W]] },
];

// The picture's rows of pixels as the core holds them (the key colour's pixels are clear).
async function pictureRows(page) {
  const { w, h, rgba } = await page.evaluate(() => {
    const p = window.kelvo.core.picture;
    return { w: p.width(), h: p.height(), rgba: [...p.rgba()] };
  });
  return Array.from({ length: h }, (_, y) => Array.from({ length: w }, (_, x) => rgba.slice((y * w + x) * 4, (y * w + x) * 4 + 4)));
}

async function step(page, [what, ...args]) {
  if (what === 'click') {
    await page.click(`#PictureEditor ${args[0]}`);
    return page.evaluate(() => window.kelvo.pictures.pending);
  }
  if (what === 'elsewhere') {
    return page.evaluate(async () => {
      const image = new OffscreenCanvas(1, 1), c = image.getContext('2d');
      c.fillStyle = '#00ff00';
      c.fillRect(0, 0, 1, 1);
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': await image.convertToBlob({ type: 'image/png' }) })]);
    });
  }
  if (what === 'select') {
    await page.click('#PictureEditor [name=tool][value=select]');
    return stroke(page, ...args);
  }
  await page.click('#PictureEditor [name=canvasSize]');
  await page.$eval('#PictureEditor [name=sizeWidth]', (e, v) => { e.value = v; }, String(args[0]));
  await page.$eval('#PictureEditor [name=sizeHeight]', (e, v) => { e.value = v; }, String(args[1]));
  await page.click('#PictureEditor [name=sizeOk]');
  assert.equal(await page.$eval('#PictureEditor .resize', e => e.hidden), true, 'the size is taken');
}

const closing = page => page.$eval('#PictureEditor .closing', e => !e.hidden);

// The 3 by 2 picture is made, the case's steps taken and undone.
async function wholeCase(page, c) {
  await page.evaluate(() => window.kelvo.pictures.open('whole.bmp'));
  await page.$eval('#PictureEditor [name=width]', e => { e.value = '3'; });
  await page.$eval('#PictureEditor [name=height]', e => { e.value = '2'; });
  await page.click('#PictureEditor [name=make]');
  await chooseColour(page, '#ffffff');
  await page.click('#PictureEditor [name=tool][value=fill]');
  await stroke(page, [0, 0]);
  await page.click('#PictureEditor [name=tool][value=pencil]');
  await chooseColour(page, '#ff0000');
  await stroke(page, [0, 0]);
  await chooseColour(page, '#0000ff');
  await stroke(page, [1, 0]);
  assert.deepEqual(await pictureRows(page), Before, `${c.name}: before`);
  for (const s of c.steps) await step(page, s);
  await page.waitForFunction(() => !window.kelvo.pictures.stroking);
  assert.deepEqual(await pictureRows(page), c.after, c.name);
  await page.click('#PictureEditor [name=undo]');
  assert.deepEqual(await pictureRows(page), c.undone || Before, `${c.name}: undone`);
  await page.click('#PictureEditor [name=close]');
  await page.click('#PictureEditor [name=closeDiscard]');
}

test('flips, turns, canvas size and the selection, each undone in one step; the question on closing', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  // The panel's own clipboard first, the browser not letting the page at the system's.
  const context = bench.browser.defaultBrowserContext();
  await context.overridePermissions(bench.site.url, []);
  for (const c of WholeCases) await wholeCase(page, c);
  assert.equal(await page.evaluate(() => window.kelvo.pictures.clipboardShared), false, 'the panel\'s own clipboard served');
  await context.overridePermissions(bench.site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  for (const c of SystemCases) {
    await wholeCase(page, c);
    if (c.clipboard) {
      const held = await page.evaluate(async () => (await navigator.clipboard.read()).flatMap(item => item.types));
      assert.deepEqual(held, ['image/png'], `${c.name}: the system clipboard holds the copy`);
    }
  }
  await context.clearPermissionOverrides();

  // Unsaved changes: cancel keeps the panel, discard closes it unsaved, save writes and closes.
  await page.evaluate(() => window.kelvo.pictures.open('whole.bmp'));
  await page.click('#PictureEditor [name=make]');
  await page.click('#PictureEditor [name=tool][value=pencil]');
  await stroke(page, [0, 0]);
  await page.click('#PictureEditor [name=close]');
  assert.equal(await closing(page), true, 'asked on closing');
  assert.equal(await page.$eval('#PictureEditor [name=unsaved]', e => e.textContent), 'The picture whole.bmp has changes that are not saved.');
  await page.click('#PictureEditor [name=closeCancel]');
  assert.deepEqual([await closing(page), await page.evaluate(() => window.kelvo.pictures.shown)], [false, true], 'cancel');
  await page.click('#PictureEditor [name=close]');
  await page.click('#PictureEditor [name=closeDiscard]');
  assert.equal(await page.evaluate(() => window.kelvo.pictures.shown), false, 'discard');
  assert.equal(await page.evaluate(() => window.kelvo.core.fs.analyzePath('/work/whole.bmp').exists), false, 'nothing saved');
  await page.evaluate(() => window.kelvo.pictures.open('whole.bmp'));
  await page.click('#PictureEditor [name=make]');
  await stroke(page, [0, 0]);
  await page.click('#PictureEditor [name=close]');
  await page.click('#PictureEditor [name=closeSave]');
  await page.waitForFunction(() => !window.kelvo.pictures.shown);
  assert.equal(await page.evaluate(() => window.kelvo.core.fs.readFile('/work/whole.bmp').length > 0), true, 'saved');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A 1-bit BMP of black and white pixels, `row` of them, one row.
function oneBitRow(row) {
  const b = Buffer.alloc(14 + 40 + 8 + 4);
  b.write('BM', 0);
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(62, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(row.length, 18);
  b.writeInt32LE(1, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(1, 28);
  b.writeUInt32LE(0xffffff, 58);  // colour 1: white; colour 0: black
  row.forEach((white, x) => { if (white) b[62] |= 0x80 >> x; });
  return b;
}

test('a picture of the working folder is saved at its own depth while that holds its colours', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(bytes => window.kelvo.files.putPictures([['bits.bmp', new Uint8Array(bytes)]]), [...oneBitRow([1, 0, 1])]);
  await page.evaluate(() => window.kelvo.pictures.open('bits.bmp'));
  const saved = async () => {
    await page.click('#PictureEditor [name=save]');
    await page.waitForFunction(() => document.querySelector('#PictureEditor .status').textContent.startsWith('saved'));
    const said = await page.$eval('#PictureEditor .status', e => e.textContent);
    const bits = await page.evaluate(() => window.kelvo.core.fs.readFile('/work/bits.bmp')[28]);
    await page.$eval('#PictureEditor .status', e => { e.textContent = ''; });
    return { said, bits };
  };
  await chooseColour(page, '#000000');
  await stroke(page, [0, 0]);
  assert.deepEqual(await saved(), { said: 'saved bits.bmp at 1 bits', bits: 1 }, 'black and white');
  await chooseColour(page, '#ff0000');
  await stroke(page, [1, 0]);
  assert.deepEqual(await saved(), { said: 'saved bits.bmp at 24 bits: 1 bits cannot hold its colours', bits: 24 }, 'a third colour');
  assert.deepEqual(page.errors, []);
  await page.close();
});

const caption = page => page.$eval('#PictureEditor .caption', e => e.textContent);
const swatches = page => page.$$eval('#PictureEditor .swatches button', bs => bs.map(b => b.title));
const ctrl = async (page, key) => {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
};

// A page with a new 6 by 4 picture of the key colour, `name`, in the picture editor.
async function marks(name) {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(file => window.kelvo.pictures.open(file), name);
  await page.$eval('#PictureEditor [name=width]', e => { e.value = '6'; });
  await page.$eval('#PictureEditor [name=height]', e => { e.value = '4'; });
  await page.click('#PictureEditor [name=make]');
  return page;
}

test('a new colour joins the palette\'s end, and no swatch moves', async () => {
  const page = await marks('new-colour.bmp');
  const opened = await swatches(page);
  await chooseColour(page, '#123456');
  await stroke(page, [0, 0]);  // first in the picture's rows
  assert.deepEqual(await swatches(page), [...opened, '#123456']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('undoing back to the saved picture leaves nothing to save', async () => {
  const page = await marks('marks.bmp');
  await stroke(page, [0, 0]);
  await page.click('#PictureEditor [name=save]');
  await page.waitForFunction(() => document.querySelector('#PictureEditor .status').textContent.startsWith('saved'));
  await stroke(page, [1, 1]);
  assert.match(await caption(page), /^\*/);
  await ctrl(page, 'KeyZ');
  assert.equal(await caption(page), 'marks.bmp - picture editor');
  await page.click('#PictureEditor [name=close]');
  assert.deepEqual([await closing(page), await page.evaluate(() => window.kelvo.pictures.shown)], [false, false], 'closed unasked');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('undo in the middle of a line\'s drag ends the drag there and undoes it', async () => {
  const page = await marks('line.bmp');
  const before = await pictureRows(page);
  await chooseColour(page, '#123456');
  await page.click('#PictureEditor [name=tool][value=line]');
  const from = await pixelPoint(page, 0, 3), to = await pixelPoint(page, 5, 3), away = await pixelPoint(page, 5, 0);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await ctrl(page, 'KeyZ');
  await page.mouse.move(away.x, away.y, { steps: 4 });
  await page.mouse.up();
  assert.deepEqual(await pictureRows(page), before, 'undone');
  await page.click('#PictureEditor [name=redo]');
  const Ink = [0x12, 0x34, 0x56, 255];
  assert.deepEqual(await pictureRows(page), before.map((row, y) => (y === 3 ? row.map(() => Ink) : row)), 'the line as it was when undone');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the pixel under the pointer is outlined, and named with its position', async () => {
  const page = await marks('hover.bmp');
  const over = await pixelPoint(page, 2, 1);
  await page.mouse.move(over.x, over.y);
  const { box, canvas, zoom } = await page.evaluate(() => {
    const rect = e => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
    const hovered = document.querySelector('#PictureEditor .hovered');
    return { box: hovered && !hovered.hidden ? rect(hovered) : null, canvas: rect(document.querySelector('#PictureEditor canvas')),
      zoom: window.kelvo.pictures.zoom };
  });
  const outline = { x: canvas.x + 2 * zoom - 1, y: canvas.y + zoom - 1, w: zoom + 2, h: zoom + 2 };
  assert.ok(box && Object.keys(outline).every(k => Math.abs(box[k] - outline[k]) < 1), `outline ${JSON.stringify(box)}, pixel ${JSON.stringify(outline)}`);
  assert.match(await page.$eval('#PictureEditor .status', e => e.textContent), /^2, 1: the key colour/);
  await page.mouse.move(1, 1);
  assert.equal(await page.$eval('#PictureEditor .hovered', e => e.hidden), true, 'no outline off the picture');
  assert.deepEqual(page.errors, []);
  await page.close();
});
