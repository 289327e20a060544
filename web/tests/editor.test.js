// The code editor on the page: the check's findings underlined with the cursor line's finding in
// the status line, register values on hover after a run, colouring from the command table, the
// line-number margin, the undo history, and a text that stays exactly the script typed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { testBench, openPage, runScript, editorHolds } from './support.js';

const bench = testBench('editor');
const statusText = page => page.$eval('#StatusLine', e => e.textContent);

// An empty editor with the keyboard in it, then `text` typed as a user would.
async function typeInto(page, text) {
  await page.evaluate(() => window.kelvo.editor.replace(''));
  await page.click('#Fonte');
  await page.keyboard.type(text);
}

async function chord(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

test('a jump to a missing label is underlined and its finding shows on its line', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await typeInto(page, 'cls 255\ngoto nowhere\nend');
  await page.waitForSelector('#Fonte .k-finding', { timeout: 5000 });
  const underlined = await page.$$eval('#Fonte .k-finding', es => es.map(e => e.textContent).join('|'));
  assert.equal(underlined, 'nowhere');
  await page.keyboard.press('ArrowUp');  // the cursor onto "goto nowhere"
  await page.waitForFunction(() => /^line 2: /.test(document.getElementById('StatusLine').textContent));
  assert.match(await statusText(page), /nowhere/);
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => document.getElementById('StatusLine').textContent === '');
  // Defining the label takes the underline away.
  await chord(page, 'End');
  await page.keyboard.type('\n:nowhere');
  await page.waitForFunction(() => !document.querySelector('#Fonte .k-finding'), { timeout: 5000 });
  assert.deepEqual(page.errors, []);
});

test('after a run the mouse over a register shows its value, and over a colour the colour', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await runScript(page, 'let #10 4321\ncls 255\nend\n');
  await page.click('#Rodar');  // back to the editor
  const word = async (text, hoverText) => {
    const box = await page.evaluate(t => {
      const { view } = window.kelvo.editor;
      const at = view.state.doc.toString().indexOf(t) + 1;
      const r = view.coordsAtPos(at);
      return { x: (r.left + r.right) / 2 + 1, y: (r.top + r.bottom) / 2 };
    }, text);
    await page.mouse.move(box.x, box.y);
    await page.waitForFunction(h => document.querySelector('.k-hover')?.textContent.includes(h), { timeout: 5000 },
      hoverText).catch(async () => assert.fail(`no hover text with "${hoverText}" over ${text}: ` +
      `"${await page.evaluate(() => document.querySelector('.k-hover')?.textContent)}"`));
    return page.evaluate(() => ({ text: document.querySelector('.k-hover').textContent,
      swatch: document.querySelector('.k-hover .k-swatch')?.style.background ?? null }));
  };
  assert.match((await word('#10', '4321')).text, /4321/);
  await page.mouse.move(0, 0);
  const red = await word('255', 'red');
  assert.equal(red.swatch, 'rgb(255, 0, 0)');
  assert.deepEqual(page.errors, []);
});

test('lines are coloured by the command table and numbered in the margin', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(() => window.kelvo.editor.replace('] note\n:top\nshp 1 #10 0\nCls 3\nif< #1 5 top\nend\n'));
  const kinds = await page.$$eval('#Fonte [class^="k-"]:not(.k-finding)', es => es.map(e => `${e.className}:${e.textContent}`));
  assert.deepEqual(kinds, ['k-comment:] note', 'k-label::top', 'k-command:shp', 'k-register:#10', 'k-command:if<',
    'k-register:#1', 'k-target:top', 'k-end:end']);
  const numbers = await page.$$eval('#Fonte .cm-lineNumbers .cm-gutterElement', es =>
    es.filter(e => e.style.visibility !== 'hidden').map(e => e.textContent));  // the hidden one holds the width
  assert.deepEqual(numbers, ['1', '2', '3', '4', '5', '6', '7']);
});

test('typing, undo and redo keep exactly the text typed, and the core runs it', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const script = 'let #1 7\n  add #1 1\n  add #1 2\n] é €\nend\n';
  await typeInto(page, script);
  await editorHolds(page, script, 'no indentation or closing added');
  await page.keyboard.type('] more');
  await editorHolds(page, `${script}] more`);
  await chord(page, 'KeyZ');  // takes back the last typing (with what was typed just before it)
  const undone = await page.evaluate(() => window.kelvo.editor.text());
  assert.ok(!undone.includes('more') && script.startsWith(undone), `Ctrl+Z left ${JSON.stringify(undone)}`);
  await chord(page, 'KeyY');
  await editorHolds(page, `${script}] more`, 'Ctrl+Y');
  await page.click('#Rodar');
  await page.waitForFunction(() => !window.kelvo.busy());
  assert.equal(await page.evaluate(() => window.kelvo.core.register(1)), 10);
  assert.deepEqual(page.errors, []);
});

// A line or paragraph separator (U+2028, U+2029) breaks the line in the editor as it does in a run,
// whether the text was pasted, set whole (a kept script) or replaced as a step of the undo (a
// link): an error on line 2 selects line 2.
for (const [how, separator, put] of [
  ['pasted', '\u2028', (page, text) => page.evaluate(t => {
    window.kelvo.editor.replace('');
    const data = new DataTransfer();
    data.setData('text/plain', t);
    window.kelvo.editor.view.contentDOM.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text)],
  ['set whole', '\u2029', (page, text) => page.evaluate(t => window.kelvo.editor.replace(t), text)],
  ['brought by a link', '\u2028', (page, text) => page.evaluate(t => window.kelvo.editor.replaceUndoably(t), text)],
]) {
  test(`a ${separator === '\u2028' ? 'line' : 'paragraph'} separator ${how} breaks the line for the editor as for the run`, async () => {
    const page = await openPage(bench.browser, bench.site.url);
    await put(page, `cls 0${separator}shape 1 "nowhere"\nend\n`);
    await page.click('#Rodar');
    await page.waitForFunction(() => !window.kelvo.busy());
    assert.equal(await statusText(page), 'line 2: Cannot open file nowhere.bmp.');
    const selected = await page.evaluate(() => {
      const { state } = window.kelvo.editor.view, { from, to } = state.selection.main;
      return { line: state.doc.lineAt(from).number, text: state.sliceDoc(from, to) };
    });
    assert.deepEqual(selected, { line: 2, text: 'shape 1 "nowhere"' });
    assert.deepEqual(page.errors, []);
  });
}
