// "publish" and "picture" in headless Chromium: the file that "publish" writes, opened from the disk
// with no server, plays its script at once with the pictures it names, takes keys and the mouse,
// and stops by "stop" and by Ctrl+C; "picture" saves the pixels shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { testBench, openPage, runScript, pngPicture, shownPicture, difference, bmp } from './support.js';

const bench = testBench('publish');

// The script draws a given picture and an example's, then waits for keys and clicks.
const Script = `cls 0
shape 1 "mine"
shp 1 10 20
fig "ball" 100 20 1
kpress on
mouse on
end
@keypr
let #24 #2
end
@btlft
let #25 #5
pause 60000
end
`;

const pixel = (page, x, y) => page.$eval('#Tela', (c, x, y) => c.getContext('2d').getImageData(x, y, 1, 1).data.join(), x, y);

test('a published file opened from the disk plays its script with its pictures, keys, clicks and stops', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(bytes => window.kelvo.files.putPictures([['mine.bmp', Uint8Array.from(bytes)]]),
    [...bmp(4, 3, () => 0x00ff00)]);
  await page.evaluate(text => window.kelvo.editor.replace(text), Script);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: bench.work, eventsEnabled: true });
  const done = new Promise(resolve => cdp.on('Browser.downloadProgress', e => { if (e.state === 'completed') resolve(); }));
  await page.click('#Bpublish');
  await done;
  // Named as the script file: the page's first script is hello.fnt.
  const file = path.join(bench.work, 'hello.html');
  assert.ok(fs.existsSync(file), `hello.html downloaded: ${fs.readdirSync(bench.work)}`);
  console.log(`a published file: ${fs.statSync(file).size} bytes`);

  const game = await bench.browser.newPage();
  const errors = [];
  game.on('pageerror', e => errors.push(String(e)));
  game.on('requestfailed', r => errors.push(`request failed: ${r.url()}`));
  await game.goto(`file://${file}`);
  await game.waitForFunction(() => window.kelvo?.ready && !window.kelvo.busy(), { timeout: 30000 });
  assert.equal(await pixel(game, 11, 21), '0,255,0,255', 'the given picture is drawn');
  assert.notEqual(await pixel(game, 116, 36), '0,0,0,255', 'the example\'s picture is drawn');
  await game.keyboard.press('KeyQ');
  await game.waitForFunction(() => window.kelvo.core.register(24) === 81, { timeout: 10000 });

  const box = await game.$eval('#Tela', c => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top, s: r.width / c.width }; });
  await game.mouse.click(box.x + 200 * box.s, box.y + 100 * box.s);
  await game.waitForFunction(() => window.kelvo.busy(), { timeout: 10000 });
  await game.keyboard.down('Control');
  await game.keyboard.press('KeyC');
  await game.keyboard.up('Control');
  await game.waitForFunction(() => !window.kelvo.busy() && window.kelvo.stopped(), { timeout: 10000 });
  assert.equal(await game.$eval('#Rodar', b => b.textContent), 'run');
  assert.equal(await game.evaluate(() => window.kelvo.core.register(25)), 200, 'the click reached the section');

  await game.click('#Rodar');  // "run" again, then "stop"
  await game.waitForFunction(() => !window.kelvo.stopped(), { timeout: 10000 });
  await game.click('#Rodar');
  await game.waitForFunction(() => window.kelvo.stopped(), { timeout: 10000 });
  assert.deepEqual(errors, []);
  assert.deepEqual(page.errors, []);
});

test('"picture" saves the screen as a PNG with the pixels shown', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await runScript(page, 'cls 0x204080\nfig "ball" 30 40 1\nend\n');
  const cdp = await page.createCDPSession();
  const dir = fs.mkdtempSync(path.join(bench.work, 'picture-'));
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const done = new Promise(resolve => cdp.on('Browser.downloadProgress', e => { if (e.state === 'completed') resolve(); }));
  await page.click('#Bpicture');
  await done;
  const saved = pngPicture(path.join(dir, 'hello.png'));
  assert.equal(difference(saved, await shownPicture(page)), '');
  assert.deepEqual(page.errors, []);
});
