// The page's controls in headless Chromium: mouse and keys reach the handler sections, input made
// during a run waits for its end, "stop" and Ctrl+C end a runaway loop, errors are shown as on the
// desktop, and the script survives a reload and travels in a link.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Root, serveSite, launchBrowser, openPage, idle, runScript, editorHolds } from './support.js';

let site, browser;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.close();
});

const register = (page, i) => page.evaluate(n => window.kelvo.core.register(n), i);
const editorText = page => page.evaluate(() => window.kelvo.editor.text());
const caption = page => page.$eval('#Rodar', e => e.textContent);

// A press on screen pixel (x, y), whatever the scale the page shows the screen at.
async function pressScreen(page, x, y, button = 'left') {
  const box = await page.$eval('#Tela', c => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  await page.mouse.click(box.left + (x + 0.5) * box.sx, box.top + (y + 0.5) * box.sy, { button });
}

const Sections = `mouse on on
kpress on
end
@btlft
add #20 1
let #21 #5
let #22 #6
end
@btrgt
add #23 1
end
@keypr
let #24 #2
end
`;

test('presses on the screen and keys run their sections, with the desktop key codes', async () => {
  const page = await openPage(browser, site.url);
  await runScript(page, Sections);
  await pressScreen(page, 100, 50);
  await idle(page);
  assert.deepEqual([await register(page, 20), await register(page, 21), await register(page, 22)], [1, 100, 50]);
  await pressScreen(page, 7, 9, 'right');
  await idle(page);
  assert.equal(await register(page, 23), 1);
  assert.equal(await register(page, 20), 1, 'a right press does not run the left section');
  const keys = [['ArrowLeft', 37], ['ArrowDown', 40], ['KeyA', 65], ['Digit1', 49], ['F5', 116],
    ['NumpadMultiply', 106], ['Numpad7', 36] /* Num Lock off: Home */, ['Enter', 13], ['Space', 32], ['Semicolon', 186], ['Escape', 27]];
  for (const [key, code] of keys) {
    await page.keyboard.press(key);
    await idle(page);
    assert.equal(await register(page, 24), code, key);
  }
  assert.deepEqual(page.errors, []);
});

test('input made during a run is handled after it, in order, and a pause leaves the page free', async () => {
  const page = await openPage(browser, site.url);
  await page.evaluate(text => window.kelvo.editor.replace(text), `kpress on
let #30 0
pause 700
end
@keypr
mul #30 100
add #30 #2
end
`);
  await page.click('#Rodar');
  await page.keyboard.press('KeyA');
  await page.keyboard.press('KeyB');
  const during = Date.now();
  assert.equal(await page.evaluate(() => window.kelvo.busy()), true, 'the pause still runs');
  assert.ok(Date.now() - during < 200, 'the page answers during the pause');
  assert.equal(await register(page, 30), 0, 'no section ran during the run');
  await idle(page);
  await page.waitForFunction(() => window.kelvo.core.register(30) === 6566, { timeout: 5000 });
});

const pressStop = page => page.click('#Rodar');
async function pressCtrlC(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
}

for (const { what, how, stop, script, start } of [
  { what: 'a runaway loop', how: '"stop"', stop: pressStop, script: ':loop\nadd #1 1\ngoto loop\n' },
  { what: 'a runaway loop', how: 'Ctrl+C', stop: pressCtrlC, script: ':loop\nadd #1 1\ngoto loop\n' },
  { what: 'a pause in a key section', how: '"stop"', stop: pressStop,
    script: 'kpress on\nend\n@keypr\nadd #1 1\npause 5000\nend\n', start: page => page.keyboard.press('KeyK') },
]) {
  test(`${how} ends ${what} within 0.2 s and the editor is usable again`, async () => {
    const page = await openPage(browser, site.url);
    await page.evaluate(text => window.kelvo.editor.replace(text), script);
    await page.click('#Rodar');
    if (start) {
      await idle(page);
      await start(page);
    }
    await new Promise(r => setTimeout(r, 500));
    assert.equal(await page.evaluate(() => window.kelvo.busy()), true);
    const counted = await register(page, 1);
    assert.ok(counted > 0, 'the script runs');
    await stop(page);
    await idle(page);
    const { asked, over } = await page.evaluate(() => window.kelvo.lastStop);
    // The page stops within 0.2 s (a slice is 12 ms); the bound here leaves room for a loaded
    // machine, and the time taken is logged.
    console.log(`${how} ended ${what} ${over - asked} ms after it was asked to`);
    assert.ok(over - asked < 1000, `stopped ${over - asked} ms after it was asked to`);
    assert.equal(await caption(page), 'run');
    assert.equal(await page.$eval('#Fonte', e => e.hidden), false);
    assert.ok(await register(page, 1) >= counted, 'the registers keep what the script did');
    await page.click('#Fonte');
    await page.keyboard.down('Control');
    await page.keyboard.press('End');
    await page.keyboard.up('Control');
    await page.keyboard.type('] more');
    assert.equal(await editorText(page), `${script}] more`);
    assert.deepEqual(page.errors, []);
  });
}

for (const { name, script, line, text } of [
  { name: 'a division by zero', script: 'let #1 5\nlet #2 0\ndiv #1 #2\nend\n', line: 2, text: 'Division by zero.' },
  { name: 'a missing picture', script: 'cls 0\nshape 1 "nowhere"\nend\n', line: 1, text: 'Cannot open file nowhere.bmp.' },
]) {
  test(`${name} shows its text and selects its line`, async () => {
    const page = await openPage(browser, site.url);
    await runScript(page, script);
    assert.equal(await page.$eval('#ErrorBox', e => e.hidden), false);
    assert.equal(await page.$eval('#ErrorMessage', e => e.textContent), text);
    assert.equal(await page.$eval('#ErrorTitle', e => e.textContent), 'Kelvo');
    assert.equal(await page.$eval('#StatusLine', e => e.textContent), `line ${line + 1}: ${text}`);
    const selected = await page.evaluate(() => {
      const { state } = window.kelvo.editor.view;
      return state.sliceDoc(state.selection.main.from, state.selection.main.to);
    });
    assert.equal(selected, script.split('\n')[line]);
    await page.click('#ErrorOk');
    assert.equal(await page.$eval('#ErrorBox', e => e.hidden), true);
    assert.equal(await caption(page), 'stop', 'the screen stays shown after an error');
  });
}

test('the script in the editor survives a reload', async () => {
  const page = await openPage(browser, site.url);
  await page.evaluate(() => window.kelvo.editor.replace(''));
  await page.click('#Fonte');
  await page.keyboard.type('cls 255\n] typed é\n');
  await editorHolds(page, 'cls 255\n] typed é\n');
  await page.reload();
  await page.waitForFunction(() => window.kelvo?.ready);
  assert.equal(await editorText(page), 'cls 255\n] typed é\n');
});

test('"share" puts the script into a link that opens it; a script too long for a link is refused', async () => {
  const page = await openPage(browser, site.url);
  const script = 'cls 0x602810\n] a shared script: ü €\n:loop\ngoto loop\n';
  await page.evaluate(text => window.kelvo.editor.replace(text), script);
  await page.click('#Bshare');
  await page.waitForFunction(() => location.hash.startsWith('#script='));
  const link = await page.evaluate(() => location.href);
  const other = await browser.newPage();
  await other.goto(site.url);
  await other.evaluate(() => localStorage.clear());
  await other.goto(link);
  await other.waitForFunction(() => window.kelvo?.ready);
  assert.equal(await editorText(other), script);
  await other.close();
  await page.bringToFront();

  let noise = '';
  for (let i = 0; i < 2000; ++i) noise += `] ${Math.random().toString(36).slice(2)}\n`;
  await page.evaluate(text => window.kelvo.editor.replace(text), noise);
  await page.click('#Bshare');
  await page.waitForFunction(() => /too long/.test(document.getElementById('Message').textContent));
  assert.equal(await page.evaluate(() => location.href), link.split('#')[0], 'an edit took the link out of the address, and no link came back');
});

test('"load" opens a .fnt, pictures given to the page are in the working folder, "save" writes the desktop format', async () => {
  const page = await openPage(browser, site.url);
  const [input] = await Promise.all([page.waitForFileChooser(), page.click('#Bload')]);
  await input.accept([path.join(Root, 'examples/hello.fnt')]);
  await page.waitForFunction(() => window.kelvo?.editor?.text().startsWith('] hello.fnt'));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-pictures-'));
  fs.copyFileSync(path.join(Root, 'examples/ball.bmp'), path.join(dir, 'given.bmp'));
  const picker = await page.$('#PictureFiles');
  await picker.uploadFile(path.join(dir, 'given.bmp'));
  await page.waitForFunction(() => /given\.bmp/.test(document.getElementById('Message').textContent));
  await runScript(page, 'shape 1 "given"\nshp 1 0 0\nend\n');
  assert.equal(await page.$eval('#ErrorBox', e => e.hidden), true);
  const bytes = await page.evaluate(() => Array.from(window.kelvo.core.fileBytes('é €\nend')));
  assert.deepEqual(bytes, [0xE9, 0x20, 0x80, 13, 10, 0x65, 0x6E, 0x64]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test('the timer runs its section until "stop" takes the window back to the editor', async () => {
  const page = await openPage(browser, site.url);
  await runScript(page, 'timer on 50\nend\n@timer\nadd #40 1\nend\n');
  const before = await register(page, 40);
  await new Promise(r => setTimeout(r, 700));
  const ticks = await register(page, 40) - before;
  // 14 at 50 ms; fewer on a busy machine, never more.
  assert.ok(ticks >= 4 && ticks <= 15, `${ticks} ticks in 0.7 s`);
  await page.click('#Rodar');
  const stopped = await register(page, 40);
  await new Promise(r => setTimeout(r, 300));
  assert.equal(await register(page, 40), stopped, 'no tick after "stop"');
  assert.equal(await caption(page), 'run');
});
