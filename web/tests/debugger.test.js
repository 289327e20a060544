// The debugger on the page in headless Chromium: a click in the editor's margin sets a breakpoint,
// "run" stops there with the debug panel beside the screen, F10 steps (the panel marks the register
// that changed), Shift+F10 brings back the screen's earlier pixels, F11 runs through a "pause" to
// its frame and F5 runs to the end; a condition set from the margin's menu, and a watch from the
// panel; breakpoints follow their lines, come back with the kept script, and never go into a saved
// file or a shared link.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { testBench, openPage, idle, shownPicture, difference, downloadsTo, editorHolds } from './support.js';

const bench = testBench('debugger');
const Script = 'cls 0xFF00\nlet #10 7\ncls 255\nadd #10 1\npause 30\ncls 0xFF0000\nend\n';

const where = page => page.$eval('#DebugPanel .where', e => e.textContent);
const panelShown = page => page.$eval('#DebugPanel', e => !e.hidden);
const breakpoints = page => page.evaluate(() => window.kelvo.editor.breakpoints());
const register = (page, i) => page.evaluate(n => window.kelvo.core.register(n), i);
// The panel's row of register 10: [number, name, value, hex, changed], or undefined.
const row10 = page => page.$$eval('#DebugPanel .registers tr:not(:first-child)', trs =>
  trs.map(tr => [...[...tr.cells].slice(0, 4).map(c => c.textContent), tr.classList.contains('changed')])
    .find(r => r[0] === '#10'));
const pixel = async page => {
  const shown = await shownPicture(page);
  return [...shown.rgba.subarray(0, 3)];
};

// The line-number margin's cell of line `n` (from 1), clicked as a user clicks it.
async function clickMargin(page, n, button = 'left') {
  const box = await page.evaluate(number => {
    const cell = [...document.querySelectorAll('#Fonte .cm-lineNumbers .cm-gutterElement')]
      .find(e => e.textContent === String(number));
    const r = cell.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, n);
  await page.mouse.click(box.x, box.y, { button });
}

const ReadsLike = 'A condition reads like #10 >= 500 or score = 0: a register, one of = > < # == != >= <=, a value';
const conditionDialog = page => page.$eval('#ConditionDialog', e => ({
  shown: !e.hidden, reason: e.querySelector('.reason').hidden ? '' : e.querySelector('.reason').textContent,
}));

// The condition of line `n`'s breakpoint (from 1) typed into the dialog of the margin's menu, and OK.
async function setCondition(page, n, text) {
  await clickMargin(page, n, 'right');
  await page.click('#BreakpointMenu button:first-child');
  await page.waitForSelector('#ConditionField', { visible: true });
  await page.$eval('#ConditionField', e => { e.value = ''; });
  await page.type('#ConditionField', text);
  await page.keyboard.press('Enter');
}

const statusIs = (page, text) =>
  page.waitForFunction(t => document.getElementById('StatusLine').textContent === t && !window.kelvo.busy(), { timeout: 10000 }, text)
    .catch(async () => assert.equal(await page.$eval('#StatusLine', e => e.textContent), text));

async function stoppedAt(page, text) {
  await page.waitForFunction(t => document.querySelector('#DebugPanel .where')?.textContent === t && !window.kelvo.busy(),
    { timeout: 20000 }, text).catch(async () => assert.equal(await where(page), text));
}

test('a margin click, "run", F10, Shift+F10 and F5: the panel follows the run and the screen goes back', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), Script);
  await clickMargin(page, 2);
  assert.deepEqual(await breakpoints(page), [{ line: 1, condition: '' }], 'the click set a breakpoint');
  assert.equal(await page.$$eval('#Fonte .bp-dot', dots =>
    dots.filter(d => getComputedStyle(d).visibility !== 'hidden').length), 1, 'a red dot');

  await page.click('#Rodar');
  await stoppedAt(page, 'stopped before line 2 (breakpoint)');
  assert.equal(await page.$eval('#DebugPanel .lines li.here', e => e.textContent), '\u25B6 2  let #10 7');
  assert.match(await page.$eval('#StatusLine', e => e.textContent), /^stopped before line 2: F5 continues/);
  assert.equal(await row10(page), undefined, 'the breakpoint\'s line has not run: #10 is 0');
  const before = await shownPicture(page);
  assert.deepEqual([...before.rgba.subarray(0, 3)], [0, 255, 0], 'the screen shows what the script drew');

  await page.keyboard.press('F10');
  await stoppedAt(page, 'stopped before line 3 (step)');
  assert.deepEqual(await row10(page), ['#10', '', '7', '0x7', true], 'F10 ran the line: #10 changed');

  await page.keyboard.press('F10');
  await stoppedAt(page, 'stopped before line 4 (step)');
  assert.deepEqual(await pixel(page), [255, 0, 0], 'cls 255 painted the screen red');
  assert.deepEqual(await row10(page), ['#10', '', '7', '0x7', false], 'nothing changed #10 in that step');

  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  await stoppedAt(page, 'stopped before line 3 (stepped back)');
  assert.equal(difference(await shownPicture(page), before), '', 'Shift+F10 brought back the earlier pixels');

  // F11 runs through "pause", which waits with the page, to the frame it shows.
  await page.keyboard.press('F11');
  await stoppedAt(page, 'stopped before line 6 (frame shown)');
  assert.deepEqual(await row10(page), ['#10', '', '8', '0x8', true]);
  assert.deepEqual(await pixel(page), [255, 0, 0]);

  await page.keyboard.press('F5');
  await page.waitForFunction(() => document.querySelector('#DebugPanel').hidden && !window.kelvo.busy(), { timeout: 20000 });
  assert.equal(await register(page, 10), 8, 'F5 ran the rest of the script');
  assert.deepEqual(await pixel(page), [0, 0, 255], 'the screen blue at the end');
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'stop');
  await page.click('#Rodar');
  assert.equal(await page.$eval('#Fonte', e => e.hidden), false);
  assert.deepEqual(page.errors, []);
});

test('a condition from the margin\'s menu stops the loop only once it holds; a script with no breakpoint runs as before', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const loop = 'let #10 0\n:top\nadd #10 100\nif< #10 900 top\nlet #11 1\nend\n';
  await page.evaluate(text => window.kelvo.editor.replace(text), loop);
  await setCondition(page, 3, '#10 > 500');
  assert.deepEqual(await breakpoints(page), [{ line: 2, condition: '#10 > 500' }]);

  await page.click('#Rodar');
  await stoppedAt(page, 'stopped before line 3 (breakpoint)');
  assert.equal(await register(page, 10), 500, 'stopped at the first pass where #10 > 500 holds');
  // A watch on #10 from the panel: the next line that changes it stops the run after it.
  await page.click('#DebugPanel .registers input[data-reg="10"]');
  await page.click('#DebugPanel .moves button[name="continue"]');
  await stoppedAt(page, 'stopped before line 4 (#10 changed)');
  assert.equal(await register(page, 10), 600);
  // The script edited while stopped ("script" shows the editor): the moves are refused.
  await page.click('#DebugPanel .moves button[name="script"]');
  await page.evaluate(() => window.kelvo.editor.showLine(5, false));
  await page.keyboard.type('] ');
  await page.keyboard.press('F10');
  const refused = 'The script has changed since the run stopped: stop the run and run it again';
  await page.waitForFunction(t => document.querySelector('#StatusLine').textContent === t && !window.kelvo.busy(),
    { timeout: 20000 }, refused).catch(async () => assert.equal(await page.$eval('#StatusLine', e => e.textContent), refused));
  assert.equal(await where(page), 'stopped before line 4 (#10 changed)');
  assert.equal(await register(page, 10), 600, 'the refused step ran nothing');
  await page.click('#DebugPanel .moves button[name="stop"]');
  await idle(page);
  assert.equal(await panelShown(page), false, 'stop closes the panel');
  assert.equal(await page.$eval('#Fonte', e => e.hidden), false, 'and returns to the editor');

  await setCondition(page, 3, '#10 >');
  assert.deepEqual(await breakpoints(page), [{ line: 2, condition: '#10 > 500' }], 'a condition that cannot be read is not set');
  assert.deepEqual(await conditionDialog(page), { shown: true, reason: ReadsLike }, 'the dialog stays open with the reason');
  assert.equal(await page.$eval('#ConditionDialog label', e => e.textContent),
    'Stop before line 3 when (for example #10 >= 500):', 'it asks about the line, counted from 1');
  await page.click('#ConditionDialog button[name="cancel"]');
  assert.equal((await conditionDialog(page)).shown, false);

  await clickMargin(page, 3);
  assert.deepEqual(await breakpoints(page), []);
  page.once('dialog', d => d.accept('#10'));
  await clickMargin(page, 1, 'right');
  await page.click('#BreakpointMenu button:nth-child(3)');
  assert.deepEqual(await page.evaluate(() => [...window.kelvo.debug.watches]), [], 'the menu took the watch away');
  await page.click('#Rodar');
  await idle(page);
  assert.equal(await panelShown(page), false);
  assert.equal(await register(page, 11), 1, 'without a breakpoint the script ran to its end');
  assert.deepEqual(page.errors, []);
});

test('F9 sets a breakpoint that follows its line, comes back with the kept script and stays out of files and links', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), Script);
  await page.evaluate(() => window.kelvo.editor.showLine(2, false));
  await page.evaluate(() => window.kelvo.editor.focus());
  await page.keyboard.press('F9');
  assert.deepEqual(await breakpoints(page), [{ line: 2, condition: '' }]);

  // Two lines typed above it, then the first line deleted whole: the breakpoint rides with its text.
  await page.evaluate(() => window.kelvo.editor.showLine(0, false));
  await page.keyboard.type('] a\n] b\n');
  const edited = `] a\n] b\n${Script}`;
  await editorHolds(page, edited);
  assert.deepEqual(await breakpoints(page), [{ line: 4, condition: '' }]);
  await page.evaluate(() => {
    const view = window.kelvo.editor.view;
    view.dispatch({ changes: { from: 0, to: view.state.doc.line(2).from } });
  });
  await editorHolds(page, `] b\n${Script}`);
  assert.deepEqual(await breakpoints(page), [{ line: 3, condition: '' }], 'after a line above was deleted');
  await page.evaluate(() => {
    const view = window.kelvo.editor.view, line = view.state.doc.line(4);
    view.dispatch({ changes: { from: line.from, to: line.to + 1 } });
  });
  assert.deepEqual(await breakpoints(page), [], 'its own line deleted takes it away');
  const text = `] b\n${Script}`.split('\n').filter((_, i) => i !== 3).join('\n');
  await editorHolds(page, text);
  await page.evaluate(() => window.kelvo.editor.setBreakpoint(3, '#10 > 1'));

  const dir = fs.mkdtempSync(path.join(bench.work, 'saved-'));
  const saved = (await downloadsTo(page, dir))(await page.evaluate(() => window.kelvo.files.name));
  await page.click('#Bsave');
  assert.equal((await saved).toString('latin1'), text.replaceAll('\n', '\r\n'), 'the saved file is the text alone');
  await page.click('#Bshare');
  await page.waitForFunction(() => location.hash.startsWith('#script='));
  const link = await page.evaluate(() => location.href);
  assert.deepEqual(page.errors, []);
  await page.close();

  const again = await openPage(bench.browser, bench.site.url, { fresh: false });
  await editorHolds(again, text, 'the kept script');
  assert.deepEqual(await breakpoints(again), [{ line: 3, condition: '#10 > 1' }], 'kept beside the script');
  await again.close();
  const linked = await openPage(bench.browser, link, { fresh: false });
  await editorHolds(linked, text, 'the shared script');
  assert.deepEqual(await breakpoints(linked), [], 'a link carries no breakpoint');
  assert.deepEqual([...again.errors, ...linked.errors], []);
});

test('a key press runs its section through the debugger, which stops in it at a breakpoint', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), 'kpress on\nend\n@keypr\nlet #24 #2\nend\n');
  await clickMargin(page, 4);
  await page.click('#Rodar');
  await idle(page);
  assert.equal(await panelShown(page), false, 'the main program ran to its end');

  await page.keyboard.press('KeyK');
  await stoppedAt(page, 'stopped before line 4 (breakpoint) in @keypr');
  assert.equal(await register(page, 24), 0);
  await page.keyboard.press('F10');
  await stoppedAt(page, 'stopped before line 5 (step) in @keypr');
  assert.deepEqual(await page.$$eval('#DebugPanel .registers tr.changed td:first-child', tds => tds.map(t => t.textContent)),
    ['#24']);
  await page.keyboard.press('F5');
  await page.waitForFunction(() => document.querySelector('#DebugPanel').hidden && !window.kelvo.busy(), { timeout: 20000 });
  assert.equal(await register(page, 24), 75, 'the section ran to its end with the key\'s code');
  assert.deepEqual(page.errors, []);
});

test('a condition written >=, <=, == or != is read; one that cannot be read keeps the dialog open; the margin shows a condition', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const loop = 'let #10 0\n:top\nadd #10 100\nif< #10 900 top\nlet #11 1\nend\n';
  await page.evaluate(text => window.kelvo.editor.replace(text), loop);
  await setCondition(page, 3, '#10 => 500');
  assert.deepEqual(await conditionDialog(page), { shown: true, reason: ReadsLike });
  assert.deepEqual(await breakpoints(page), []);
  await page.$eval('#ConditionField', e => { e.value = ''; });
  await page.type('#ConditionField', '#10 >= 500');
  await page.keyboard.press('Enter');
  assert.deepEqual(await conditionDialog(page), { shown: false, reason: '' });
  assert.deepEqual(await breakpoints(page), [{ line: 2, condition: '#10 >= 500' }]);
  const dot = await page.$eval('#Fonte .bp-conditional', e => ({ text: e.textContent, title: e.title }));
  assert.deepEqual(dot, { text: '\u25C9', title: 'breakpoint when #10 >= 500' }, 'a ring, its condition on hover');
  await page.click('#Rodar');
  await stoppedAt(page, 'stopped before line 3 (breakpoint)');
  assert.equal(await register(page, 10), 500);
  for (const [condition, value] of [['#10 == 700', 700], ['#10 != 700', 800], ['#10 <= 300', null]]) {
    if (await page.$eval('#Fonte', e => e.hidden)) await page.click('#DebugPanel .moves button[name="script"]');
    await setCondition(page, 3, condition);
    assert.deepEqual(await conditionDialog(page), { shown: false, reason: '' }, condition);
    await page.click('#DebugPanel .moves button[name="continue"]');
    if (value === null) break;
    await stoppedAt(page, 'stopped before line 3 (breakpoint)');
    assert.equal(await register(page, 10), value, condition);
  }
  await idle(page);
  assert.equal(await register(page, 11), 1, '#10 <= 300 never held again: the run went to its end');
  assert.deepEqual(page.errors, []);
});

test('"script" shows the editor at the stopped line, marked; the registers named and changed come first, hex on request', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const lines = ['var #40 bx', 'let #2 2', 'let #3 3', 'let bx 7'];
  for (let i = 0; i < 120; ++i) lines.push(`let #4 ${i}`);
  lines.push('let #5 5', 'let #6 6', 'end');
  await page.evaluate(text => window.kelvo.editor.replace(text), lines.join('\n'));
  await page.evaluate(() => window.kelvo.editor.setBreakpoint(124, ''));
  await page.click('#Rodar');
  await stoppedAt(page, 'stopped before line 125 (breakpoint)');
  const order = () => page.$$eval('#DebugPanel .registers tr:not(:first-child) td:first-child', tds => tds.map(t => t.textContent));
  assert.deepEqual(await order(), ['#2', '#3', '#4', '#40', '#9'], 'every change is new at the first stop');
  await page.keyboard.press('F10');
  await stoppedAt(page, 'stopped before line 126 (step)');
  assert.deepEqual(await order(), ['#5', '#40', '#2', '#3', '#4', '#9'], 'the changed and the named first');
  const hexShown = () => page.$eval('#DebugPanel .registers th.hexcol', e => getComputedStyle(e).display !== 'none');
  assert.equal(await hexShown(), false, 'hex and colour hidden at first');
  await page.click('#DebugPanel .tabs input[name="hex"]');
  assert.equal(await hexShown(), true);

  await page.click('#DebugPanel .moves button[name="script"]');
  const marked = await page.evaluate(() => {
    const line = document.querySelector('#Fonte .k-stopped');
    const box = line?.getBoundingClientRect(), view = document.querySelector('#Fonte .cm-scroller').getBoundingClientRect();
    return { text: line?.textContent, inView: !!box && box.top >= view.top && box.bottom <= view.bottom,
      cursor: window.kelvo.editor.cursor().line };
  });
  assert.deepEqual(marked, { text: 'let #6 6', inView: true, cursor: 125 });
  await page.keyboard.press('F10');
  await stoppedAt(page, 'stopped before line 127 (step)');
  assert.equal(await page.$eval('#Fonte .k-stopped', e => e.textContent), 'end', 'the mark follows the stop');
  await page.click('#DebugPanel .moves button[name="stop"]');
  await idle(page);
  assert.equal(await page.$('#Fonte .k-stopped'), null, 'no mark once the run is over');
  assert.deepEqual(page.errors, []);
});

test('a game runs on in its sections: the status line says so, F5 waits for a stop, Shift+F5 stops it', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), 'timer on 40\nmouse on\nend\n@timer\nadd #1 1\nend\n@btlft\nend\n');
  await clickMargin(page, 7);
  await page.click('#Rodar');
  await statusIs(page, 'running: the timer and mouse sections; stop returns to the editor');
  await page.keyboard.press('F5');
  await statusIs(page, 'F5 continues only at a stop; "stop" or Shift+F5 ends the run');
  await page.waitForFunction(() => window.kelvo.core.register(1) > 3, { timeout: 10000 });
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'stop', 'F5 did not end the run');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F5');
  await page.keyboard.up('Shift');
  await idle(page);
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'run', 'Shift+F5 stopped the game');
  assert.equal(await page.$eval('#Fonte', e => e.hidden), false);

  // A game that takes the keys is stopped by Shift+F5 too, without the debugger.
  await page.evaluate(text => window.kelvo.editor.replace(text), 'kpress on\nmouse off\nend\n@keypr\nlet #20 #2\nend\n');
  await page.click('#Rodar');
  await statusIs(page, 'running: the key section; stop returns to the editor');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F5');
  await page.keyboard.up('Shift');
  await idle(page);
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'run');
  assert.deepEqual(page.errors, []);
});

test('a watch kept from an earlier run is shown in the panel while the next run goes on, and can be taken away there', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), 'timer on 40\nend\n@timer\nadd #10 1\nend\n');
  await page.evaluate(() => window.kelvo.debug.watch(10, true));
  await page.click('#Rodar');
  await stoppedAt(page, 'stopped before line 5 (#10 changed) in @timer');
  const watching = () => page.$$eval('#DebugPanel .watches button', bs => bs.filter(b => b.offsetParent).map(b => b.textContent));
  assert.deepEqual(await watching(), ['#10 \u2715'], 'shown while stopped');
  await page.click('#DebugPanel .moves button[name="stop"]');
  await idle(page);

  // The next run: the panel shows the watch from the first line on.
  await page.evaluate(text => window.kelvo.editor.replace(text), 'timer on 40\nend\n@timer\nadd #11 1\nend\n');
  await page.click('#Rodar');
  await page.waitForFunction(() => window.kelvo.core.register(11) > 0, { timeout: 10000 });
  assert.equal(await panelShown(page), true);
  assert.equal(await page.evaluate(() => window.kelvo.debug.stopped()), false);
  assert.deepEqual(await watching(), ['#10 \u2715'], 'shown while the run goes on');
  await page.click('#DebugPanel .watches button');
  await page.waitForFunction(() => document.querySelector('#DebugPanel').hidden, { timeout: 10000 });
  assert.deepEqual(await page.evaluate(() => [...window.kelvo.debug.watches]), []);
  await page.waitForFunction(() => window.kelvo.core.register(11) > 3, { timeout: 10000 });
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'stop');
  assert.deepEqual(page.errors, []);
});
