// Hostile input in the page: a script at the desktop's size limit runs and one byte more is refused
// as the desktop refuses it, a NUL byte cuts nothing, a picture too large to keep is named, and a
// browser that keeps no site data still gets a working page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { Root, testBench, launchBrowser, openPage, idle, runScript, pngPicture, shownPicture, difference } from './support.js';

const Kelvo = process.env.KELVO_BIN || path.join(Root, 'build/kelvo');
// The desktop's MaxScriptFileBytes.
const Limit = 16 * 1024 * 1024;
const TooLarge = `a script file may hold at most ${Limit} bytes.`;

// The largest picture file that the core reads: 4 bytes a pixel of its largest picture, and headers.
const PictureLimit = 16 * 1024 * 1024 * 4 + 65536;

const bench = testBench('limits');

const register = (page, i) => page.evaluate(n => window.kelvo.core.register(n), i);
const boxText = page => page.$eval('#ErrorBox', e => (e.hidden ? '' : document.getElementById('ErrorMessage').textContent));
const closeBox = page => page.click('#ErrorOk');
const editorLength = page => page.evaluate(() => window.kelvo.editor.text().length);

// Puts into the editor a script whose file is `bytes` bytes long (CR LF breaks) and that sets
// register 1 to `value`, made in the page: comment lines of at most 1,000 bytes, then the work.
function putScriptOfFileSize(page, bytes, value) {
  return page.evaluate((n, v) => {
    const tail = `let #1 ${v}\nend\n`;
    let rest = n - (tail.length + 2);
    const lines = [];
    while (rest > 0) {
      const size = rest - 1000 >= 3 || rest <= 1000 ? Math.min(1000, rest) : 500;
      lines.push(`]${'x'.repeat(size - 3)}`);
      rest -= size;
    }
    window.kelvo.editor.replace(`${lines.join('\n')}\n${tail}`);
  }, bytes, value);
}

test('a script at the size limit runs and saves; one byte more is refused with the desktop\'s message, the editor keeping it', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(() => {
    window.saved = [];
    const make = URL.createObjectURL;
    URL.createObjectURL = blob => { window.saved.push(blob.size); return make(blob); };
  });
  await putScriptOfFileSize(page, Limit, 7);
  await page.click('#Rodar');
  await idle(page);
  assert.equal(await boxText(page), '');
  assert.equal(await register(page, 1), 7, 'the script ran to its end');
  await page.click('#Rodar');
  await page.click('#Bsave');
  assert.deepEqual(await page.evaluate(() => window.saved), [Limit], '"save" wrote the whole file');

  await putScriptOfFileSize(page, Limit + 1, 8);
  const length = await editorLength(page);
  await page.click('#Rodar');
  await idle(page);
  // The page refuses the script under the name that "save" gives it.
  const name = await page.evaluate(() => window.kelvo.files.name);
  assert.equal(await boxText(page), `Cannot open file ${name}: ${TooLarge}`);
  await closeBox(page);
  assert.equal(await register(page, 1), 7, 'nothing ran');
  assert.equal(await page.$eval('#Rodar', e => e.textContent), 'run');
  assert.equal(await editorLength(page), length, 'the editor keeps the script');
  await page.click('#Bsave');
  assert.equal(await boxText(page), `Cannot create file ${name}: ${TooLarge}`);
  await closeBox(page);
  assert.equal((await page.evaluate(() => window.saved)).length, 1, 'nothing more was saved');

  const big = path.join(bench.work, 'big.fnt');
  fs.writeFileSync(big, '');
  fs.truncateSync(big, Limit + 1);
  const [input] = await Promise.all([page.waitForFileChooser(), page.click('#Bload')]);
  await input.accept([big]);
  await page.waitForFunction(() => !document.getElementById('ErrorBox').hidden);
  assert.equal(await boxText(page), `Cannot open file big.fnt: ${TooLarge}`);
  assert.equal(await editorLength(page), length);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a NUL byte cuts nothing: the page keeps what the desktop keeps, from a file and from a link', async () => {
  const file = path.join(bench.work, 'nul.fnt');
  fs.writeFileSync(file, Buffer.from('cls 255\r\nlet #1 5\0 after a NUL\r\n\0\r\ncls 16711680\r\nend\r\n', 'latin1'));
  const png = path.join(bench.work, 'nul.png');
  execFileSync(Kelvo, ['--headless', '--png', png, '--frames', '1', file]);
  const desktop = pngPicture(png);

  const page = await openPage(bench.browser, bench.site.url);
  const [input] = await Promise.all([page.waitForFileChooser(), page.click('#Bload')]);
  await input.accept([file]);
  await page.waitForFunction(() => window.kelvo?.editor?.text().startsWith('cls 255'));
  await page.click('#Bshare');
  await page.waitForFunction(() => location.hash.startsWith('#script='));
  const link = await page.evaluate(() => location.href);
  const other = await openPage(bench.browser, bench.site.url);
  await other.goto(link);
  await other.waitForFunction(() => window.kelvo?.ready);

  for (const [how, p] of [['loaded', page], ['linked', other]]) {
    await p.bringToFront();
    assert.equal(await p.evaluate(() => window.kelvo.editor.text().split('\n').length), 6, how);
    await p.evaluate(() => window.kelvo.limitFrames(1));
    await p.click('#Rodar');
    await idle(p);
    assert.equal(difference(await shownPicture(p), desktop), '', how);
  }
});

test('a picture too large to keep is named, and the others given with it are taken', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const huge = path.join(bench.work, 'huge.bmp');
  fs.writeFileSync(huge, '');
  fs.truncateSync(huge, PictureLimit + 1);
  const small = path.join(bench.work, 'small.bmp');
  fs.copyFileSync(path.join(Root, 'examples/ball.bmp'), small);
  await (await page.$('#PictureFiles')).uploadFile(huge, small);
  await page.waitForFunction(() => /huge\.bmp/.test(document.getElementById('Message').textContent), { timeout: 60000 });
  assert.match(await page.$eval('#Message', e => e.textContent), /too large to keep.*huge\.bmp/i);
  await runScript(page, 'shape 1 "small"\nend\n');
  assert.equal(await boxText(page), '');
  await page.click('#Rodar');
  await runScript(page, 'shape 1 "huge"\nend\n');
  assert.equal(await boxText(page), 'Cannot open file huge.bmp.');
  await page.close();
});

test('where the browser keeps no site data, the page says the script will not be kept and runs as usual', async () => {
  // A profile that blocks every site's data, as the browser's setting does.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-profile-'));
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default/Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const blocked = await launchBrowser({ userDataDir: profile });
  try {
    const page = await blocked.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(String(e)));
    await page.goto(bench.site.url);
    await page.waitForFunction(() => window.kelvo?.ready, { timeout: 30000 });
    assert.equal(await page.evaluate(() => { try { return typeof localStorage; } catch (e) { return e.name; } }), 'SecurityError',
      'the profile does block the storage');
    assert.match(await page.$eval('#Message', e => e.textContent), /script will not be kept/);
    assert.match(await page.evaluate(() => window.kelvo.editor.text()), /^\] hello\.fnt/);
    await runScript(page, 'let #1 3\nend\n');
    assert.equal(await register(page, 1), 3);
    assert.deepEqual(errors, []);
  } finally {
    await blocked.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
