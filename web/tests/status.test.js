// The status line in headless Chromium: what runs and how to stop it, in the main program and in a
// section; whether a main program that gave control back ended or is halted; where keys go while
// the editor is shown without them; the last error until an edit or a new run; the check's finding
// of the cursor's line; a long text cut in the strip and whole on hover.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { testBench, openPage, idle, runScript, bmp } from './support.js';

const bench = testBench('status');
const statusText = page => page.$eval('#StatusLine', e => e.textContent);
const untilStatus = (page, text) =>
  page.waitForFunction(t => document.getElementById('StatusLine').textContent === t, { timeout: 10000 }, text)
    .catch(async () => assert.fail(`the status line says "${await statusText(page)}", not "${text}"`));

// The cursor to the start of script line `line` (1-based) by a click into the editor and the keys.
async function cursorTo(page, line) {
  await page.click('#Fonte');
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  for (let i = 1; i < line; ++i) await page.keyboard.press('ArrowDown');
}

test('the status line says what runs and how to stop it, and where keys go while the editor lacks them', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), ':loop\npause 20\ngoto loop\n');
  await page.click('#Rodar');
  await untilStatus(page, 'running: stop or Ctrl+C interrupts');
  await new Promise(r => setTimeout(r, 500));  // a press this soon after "run" would be a double click
  await page.click('#Rodar');
  await idle(page);
  await untilStatus(page, '');

  await runScript(page, 'kpress on\nend\n@keypr\n:again\npause 20\ngoto again\nend\n');
  await page.click('#Rodar');  // "stop": the editor is back, without the keys
  await untilStatus(page, 'click into the text to type; keys go to the script');
  await page.keyboard.press('KeyK');
  await untilStatus(page, 'running the @keypr section: Ctrl+C stops it');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await idle(page);
  await untilStatus(page, 'click into the text to type; keys go to the script');
  await page.click('#Fonte');
  await untilStatus(page, '');
  await page.evaluate(() => document.activeElement.blur());
  await untilStatus(page, 'click into the text to type; keys go to the script');
  assert.deepEqual(page.errors, []);
});

test('once the main program gave control back, the status line says whether it ended or is halted', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await runScript(page, 'let #10 1\nstop\nlet #10 2\n');
  await untilStatus(page, 'main program halted: a key or a click on the screen resumes it; "stop" returns to the editor');
  await page.keyboard.press('KeyA');
  await idle(page);
  await untilStatus(page, 'main program ended: "stop" returns to the editor');
  assert.equal(await page.evaluate(() => window.kelvo.core.register(10)), 2, 'the key resumed the main program');
  await page.click('#Rodar');
  await untilStatus(page, '');
  assert.deepEqual(page.errors, []);
});

test('an error stays in the status line until an edit, cut in the strip and whole on hover', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const name = 'a_picture_with_a_name_much_longer_than_the_strip_that_shows_the_status_line';
  await runScript(page, `cls 0\nshape 1 "${name}"\nend\n`);
  const text = `line 2: Cannot open file ${name}.bmp.`;
  await untilStatus(page, text);
  const shown = await page.$eval('#StatusLine', e => ({ title: e.title, cut: e.scrollWidth > e.clientWidth }));
  assert.deepEqual(shown, { title: text, cut: true });
  await page.click('#ErrorOk');
  await page.click('#Rodar');
  await untilStatus(page, text);
  await cursorTo(page, 1);
  await page.keyboard.type('] ');
  await untilStatus(page, '');
  assert.equal(await page.$eval('#StatusLine', e => e.title), '');
});

test('a run that goes well replaces the error of the run before it', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await runScript(page, 'cls 0\nshape 1 "drawn"\nshp 1 0 0\nend\n');
  await untilStatus(page, 'line 2: Cannot open file drawn.bmp.');
  await page.click('#ErrorOk');
  await page.click('#Rodar');  // back to the editor, the error still shown
  await untilStatus(page, 'line 2: Cannot open file drawn.bmp.');
  // The picture is drawn (given to the page), and the script runs again unchanged.
  await page.evaluate(bytes => window.kelvo.files.putPictures([['drawn.bmp', Uint8Array.from(bytes)]]),
    [...bmp(4, 3, () => 0x00ff00)]);
  await page.click('#Rodar');
  await idle(page);
  assert.equal(await page.$eval('#ErrorBox', e => e.hidden), true, 'the run went well');
  await untilStatus(page, await page.evaluate(() => window.kelvo.core.mainOverText()));
  await page.click('#Rodar');
  await untilStatus(page, '');
  assert.deepEqual(page.errors, []);
});

const Checked = `var #10 score
add score 1
add scroe 5
let #11 1.5
shp 1  10 20
shape 1 "ball"
shape 2 "nowhere"
end
`;

test('the status line shows the check\'s finding of the cursor\'s line', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), Checked);
  for (const [line, text] of [
    [3, 'line 3: no var line names scroe'],
    [4, 'line 4: "1.5" is no whole number from -2147483648 to 2147483647: it reads as 0'],
    [5, 'line 5: two blanks: operand 2 is empty and reads as 0'],
    [7, 'line 7: no picture file "nowhere.bmp" in the working folder, the script\'s folder or Kelvo\'s examples'],
    [1, ''], [2, ''], [6, ''], [8, ''],
  ]) {
    await cursorTo(page, line);
    await untilStatus(page, text);
  }
  // The finding comes back once the fix is undone, after the pause in typing.
  await cursorTo(page, 3);
  await page.keyboard.press('End');
  await page.keyboard.type(' ');
  await untilStatus(page, 'line 3: no var line names scroe');
  await page.keyboard.press('Home');
  for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowRight');
  for (let i = 0; i < 2; ++i) await page.keyboard.press('Delete');
  await page.keyboard.type('or');
  await untilStatus(page, '');
  assert.deepEqual(page.errors, []);
});
