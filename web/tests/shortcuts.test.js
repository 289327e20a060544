// The shortcuts in headless Chromium: Ctrl+S, Ctrl+O, F5, Ctrl+N and F1 act while the editor holds
// the keys or no key section is on, and reach "@keypr" untouched while one is on and the window
// holds the keys; the page's caption names the script file last loaded or saved.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { testBench, openPage, idle, runScript, downloadsTo, editorHolds } from './support.js';

const bench = testBench('shortcuts');
const editorText = page => page.evaluate(() => window.kelvo.editor.text());
const caption = page => page.$eval('#Rodar', e => e.textContent);
const guideShown = page => page.$eval('#Guide', e => !e.hidden);
const register = (page, i) => page.evaluate(n => window.kelvo.core.register(n), i);

async function chord(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

const KeySection = 'let #24 0\nkpress on\nend\n@keypr\nlet #24 #2\nend\n';

test('with the editor holding the keys the shortcuts act, and the caption names the file', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  assert.equal(await page.title(), 'Kelvo - v1.4 - hello.fnt', 'the first script of a new page');
  await runScript(page, KeySection);
  await page.click('#Rodar');
  await page.click('#Fonte');

  await chord(page, 'KeyN');
  assert.equal(await editorText(page), '', 'Ctrl+N');
  await chord(page, 'KeyZ');
  assert.equal(await editorText(page), KeySection, 'Ctrl+Z after Ctrl+N');

  await page.keyboard.press('F1');
  assert.equal(await guideShown(page), true, 'F1');
  assert.equal(await page.$eval('#Guide .text h1', e => e.textContent), 'The Kelvo language', 'rendered');
  await page.keyboard.press('Escape');
  assert.equal(await guideShown(page), false);
  assert.equal(await page.evaluate(() => document.activeElement.closest('#Fonte')?.id), 'Fonte', 'the keys are back in the editor');

  const dir = fs.mkdtempSync(path.join(bench.work, 'saved-'));
  fs.writeFileSync(path.join(dir, 'mine.fnt'), 'cls 0x00ff00\r\nkpress on\r\nend\r\n@keypr\r\nlet #24 #2\r\nend\r\n');
  const [chooser] = await Promise.all([page.waitForFileChooser(), chord(page, 'KeyO')]);
  await chooser.accept([path.join(dir, 'mine.fnt')]);
  await page.waitForFunction(() => window.kelvo?.editor?.text().startsWith('cls 0x00ff00\n'));
  assert.equal(await page.title(), 'Kelvo - v1.4 - mine.fnt', 'Ctrl+O');
  const saved = await downloadsTo(page, path.join(dir, 'out'));
  await page.keyboard.type('] edited\n');
  await editorHolds(page, '] edited\ncls 0x00ff00\nkpress on\nend\n@keypr\nlet #24 #2\nend\n');
  const bytes = saved('mine.fnt');
  await chord(page, 'KeyS');
  assert.equal((await bytes).toString('latin1'), '] edited\r\ncls 0x00ff00\r\nkpress on\r\nend\r\n@keypr\r\nlet #24 #2\r\nend\r\n', 'Ctrl+S');

  await page.keyboard.press('F5');
  await idle(page);
  assert.equal(await caption(page), 'stop', 'F5 runs');
  assert.equal(await page.$eval('#Tela', c => c.getContext('2d').getImageData(0, 0, 1, 1).data.join()), '0,255,0,255');
  // The screen is shown and the window holds the keys: the key section gets F5.
  await page.keyboard.press('F5');
  await idle(page);
  assert.equal(await register(page, 24), 116);
  assert.equal(await caption(page), 'stop');
  assert.deepEqual(page.errors, []);
});

test('with a key section on and the window holding the keys, the shortcut keys reach "@keypr" and do nothing else', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await runScript(page, KeySection);
  await page.click('#Rodar');
  const title = await page.title();
  for (const [press, code] of [
    [() => chord(page, 'KeyS'), 83], [() => chord(page, 'KeyO'), 79], [() => chord(page, 'KeyN'), 78],
    [() => page.keyboard.press('F5'), 116], [() => page.keyboard.press('F1'), 112],
  ]) {
    await press();
    await idle(page);
    assert.equal(await register(page, 24), code);
    assert.equal(await editorText(page), KeySection);
    assert.equal(await caption(page), 'run');
    assert.equal(await guideShown(page), false);
    assert.equal(await page.title(), title);
  }
  assert.deepEqual(page.errors, []);
});

test('with no key section on, the shortcuts act while the window holds the keys', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), 'cls 255\nend\n');
  await page.keyboard.press('F5');
  await idle(page);
  assert.equal(await caption(page), 'stop', 'F5 runs');
  assert.equal(await page.$eval('#Tela', c => c.getContext('2d').getImageData(0, 0, 1, 1).data.join()), '255,0,0,255');
  await page.keyboard.press('F5');
  assert.equal(await caption(page), 'run', 'F5 stops');
  await chord(page, 'KeyN');
  assert.equal(await editorText(page), '', 'Ctrl+N');
  await page.keyboard.press('F1');
  assert.equal(await guideShown(page), true, 'F1');
  await page.keyboard.press('F1');
  assert.equal(await guideShown(page), false, 'F1 again');
  assert.deepEqual(page.errors, []);
});
