// "publish" and "picture" in headless Chromium: the file that "publish" writes, opened from the disk
// with no server, plays its script at once with the pictures it names, runs its timer, key and
// mouse sections, and stops by "stop" and by Ctrl+C; "picture" saves the pixels shown.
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

// `script` (and `pictures`, [name, bytes]) published from a new page of the workbench, and the file
// written opened from the disk in a page of its own, its script started; `errors` gathers what the
// published page reports.
async function published(script, pictures = []) {
  const page = await openPage(bench.browser, bench.site.url);
  if (pictures.length)
    await page.evaluate(list => window.kelvo.files.putPictures(list.map(([n, b]) => [n, Uint8Array.from(b)])),
      pictures.map(([name, bytes]) => [name, [...bytes]]));
  await page.evaluate(text => window.kelvo.editor.replace(text), script);
  const dir = fs.mkdtempSync(path.join(bench.work, 'published-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const done = new Promise(resolve => cdp.on('Browser.downloadProgress', e => { if (e.state === 'completed') resolve(); }));
  await page.click('#Bpublish');
  await done;
  // Named as the script file: the page's first script is hello.fnt.
  const file = path.join(dir, 'hello.html');
  assert.ok(fs.existsSync(file), `hello.html downloaded: ${fs.readdirSync(dir)}`);
  assert.deepEqual(page.errors, []);
  await page.close();

  const game = await bench.browser.newPage();
  game.errors = [];
  game.on('pageerror', e => game.errors.push(String(e)));
  game.on('requestfailed', r => game.errors.push(`request failed: ${r.url()}`));
  await game.goto(`file://${file}`);
  await game.waitForFunction(() => window.kelvo?.ready, { timeout: 30000 });
  return { game, size: fs.statSync(file).size };
}

// Where a click lands on the screen's pixel (x, y).
async function clickScreen(game, x, y) {
  const box = await game.$eval('#Tela', c => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top, s: r.width / c.width }; });
  await game.mouse.click(box.x + x * box.s, box.y + y * box.s);
}

test('a published file opened from the disk plays its script with its pictures, keys, clicks and stops', async () => {
  const { game, size } = await published(Script, [['mine.bmp', bmp(4, 3, () => 0x00ff00)]]);
  console.log(`a published file: ${size} bytes`);
  await game.waitForFunction(() => !window.kelvo.busy(), { timeout: 30000 });
  assert.equal(await pixel(game, 11, 21), '0,255,0,255', 'the given picture is drawn');
  assert.notEqual(await pixel(game, 116, 36), '0,0,0,255', 'the example\'s picture is drawn');
  await game.keyboard.press('KeyQ');
  await game.waitForFunction(() => window.kelvo.core.register(24) === 81, { timeout: 10000 });

  await clickScreen(game, 200, 100);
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
  assert.deepEqual(game.errors, []);
});

// Games as they are built: on the timer, on the keys, on the mouse. Each section counts in #20 and
// paints the screen red, so that a section that never runs leaves the screen white.
const Games = [
  ['the timer', 'timer on 30\nend\n@timer\nadd #20 1\ncls 255\nend\n', async () => {}],
  ['the keys', 'kpress on\nend\n@keypr\nadd #20 1\ncls 255\nend\n', async game => {
    for (const key of ['KeyA', 'KeyB', 'KeyC']) await game.keyboard.press(key);
  }],
  ['the mouse', 'mouse on\nend\n@btlft\nadd #20 1\ncls 255\nend\n', async game => {
    for (const x of [50, 60, 70]) await clickScreen(game, x, 40);
  }],
];

test('a published game plays on the timer, the keys and the mouse', async () => {
  for (const [what, script, play] of Games) {
    const { game } = await published(script);
    await game.waitForFunction(() => !window.kelvo.busy(), { timeout: 30000 });
    await play(game);
    await game.waitForFunction(() => window.kelvo.core.register(20) >= 3, { timeout: 10000 })
      .catch(async () => assert.fail(`${what}: the section ran ${await game.evaluate(() => window.kelvo.core.register(20))} times, ` +
        `the published page reporting ${JSON.stringify([...new Set(game.errors)])}`));
    assert.equal(await pixel(game, 5, 5), '255,0,0,255', `${what}: the section painted the screen`);
    assert.deepEqual(game.errors, [], what);
    await game.close();
  }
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
