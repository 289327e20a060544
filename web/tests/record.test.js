// "record" in headless Chromium: an example recorded in the page downloads the GIF that the
// desktop's headless run writes for it ("--headless --gif"): the same frames, pixel for pixel as a
// viewer shows them, each lasting as long, but for the last, which lasts until "stop recording";
// two runs recorded one after the other follow one another, the time in the editor left out.
// The page runs on Chromium's virtual time, which jumps to the next timer due and stands still while
// the script computes, so that its pauses last exactly as long as on the headless run's clock.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { Root, testBench, openPage, downloadsTo } from './support.js';

const Kelvo = process.env.KELVO_BIN || path.join(Root, 'build/kelvo');
const Examples = path.join(Root, 'examples');
const bench = testBench('record');

// A GIF as a viewer shows it: its screen's size, each frame's delay (hundredths of a second) and
// each frame's RGBA bytes laid over those before it, through ImageMagick.
function gifFrames(file) {
  const info = execFileSync('identify', ['-format', '%W %H %T\n', file]).toString().trim().split('\n');
  const [width, height] = info[0].split(' ').map(Number);
  const delays = info.map(line => Number(line.split(' ')[2]));
  const rgba = execFileSync('convert', [file, '-coalesce', '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 30 });
  const size = width * height * 4;
  assert.equal(rgba.length, size * delays.length, `${file}: ${delays.length} frames of ${width} by ${height}`);
  return { width, height, delays, frames: delays.map((_, i) => rgba.subarray(i * size, (i + 1) * size)) };
}

// The first frame where two GIFs differ, said in a line; empty when every frame is the same.
function firstDifference(page, desktop) {
  if (page.width !== desktop.width || page.height !== desktop.height)
    return `screen ${page.width}x${page.height} against ${desktop.width}x${desktop.height}`;
  if (page.frames.length !== desktop.frames.length) return `${page.frames.length} frames against ${desktop.frames.length}`;
  const i = page.frames.findIndex((f, i) => !f.equals(desktop.frames[i]));
  return i < 0 ? '' : `frame ${i} differs`;
}

// Chromium's clock moves only when the page waits, and then to the next timer due. The page first
// waits for its service worker: on that clock the page's second of quiet before it installs passes
// at once, and an install that overlaps the run held the run's first pause 35 ms past its end in
// three runs of eight, a frame more than the headless run's.
async function onVirtualTime(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance' });
}

// Scripts that end by themselves, with a pause of 15 ms (so that bursts make one frame of two) and
// with "buffer" and a pause of 20 ms.
for (const script of ['hello.fnt', 'score.fnt']) {
  test(`${script} recorded in the page gives the frames and delays of --gif`, async () => {
    const name = path.basename(script, '.fnt');
    const desktopGif = path.join(bench.work, `${name}-desktop.gif`);
    execFileSync(Kelvo, ['--headless', '--gif', desktopGif, path.join(Examples, script)]);
    const desktop = gifFrames(desktopGif);

    const page = await openPage(bench.browser, bench.site.url);
    const downloaded = await downloadsTo(page, bench.work);
    await page.select('#Examples', script);
    await onVirtualTime(page);
    await page.click('#Brecord');
    assert.equal(await page.$eval('#Brecord', b => b.textContent), 'stop recording');
    // Clicked by the page's own script, as in the test below: a click sent as input from outside
    // held the first pause of hello.fnt 35 ms past its end in two runs of forty.
    await page.evaluate(() => document.getElementById('Rodar').click());
    await page.waitForFunction(() => !window.kelvo.busy(), { polling: 50, timeout: 60000 });
    const file = downloaded(`${name}.gif`);
    await page.click('#Brecord');
    fs.writeFileSync(path.join(bench.work, `${name}-page.gif`), await file);
    const recorded = gifFrames(path.join(bench.work, `${name}-page.gif`));

    assert.equal(firstDifference(recorded, desktop), '');
    assert.ok(desktop.frames.length > 10, `${desktop.frames.length} frames`);
    const last = desktop.delays.length - 1;
    assert.deepEqual(recorded.delays.slice(0, last), desktop.delays.slice(0, last));
    // The run ended before "stop recording" was pressed.
    assert.ok(recorded.delays[last] >= desktop.delays[last], `last delay ${recorded.delays[last]} against ${desktop.delays[last]}`);
    assert.equal(await page.$eval('#Brecord', b => b.textContent), 'record');
    assert.match(await page.$eval('#Message', m => m.textContent), new RegExp(`^${name}\\.gif holds the ${desktop.frames.length} frames`));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the time spent in the editor between two runs is left out of a recording', async () => {
  const desktopGif = path.join(bench.work, 'twice-desktop.gif');
  execFileSync(Kelvo, ['--headless', '--gif', desktopGif, path.join(Examples, 'hello.fnt')]);
  const desktop = gifFrames(desktopGif);

  const page = await openPage(bench.browser, bench.site.url);
  const downloaded = await downloadsTo(page, bench.work);
  await page.select('#Examples', 'hello.fnt');
  await onVirtualTime(page);
  // All in the page, so that the clock moves only by the page's own timers: a run, 1 s with its
  // screen still shown, 20 s in the editor, and a second run.
  await page.evaluate(async () => {
    const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
    const ran = async () => {
      while (!window.kelvo.busy()) await sleep(1);
      while (window.kelvo.busy()) await sleep(1);
    };
    const rodar = document.getElementById('Rodar');
    document.getElementById('Brecord').click();
    rodar.click();
    await ran();
    await sleep(1000);
    rodar.click();
    await sleep(20000);
    rodar.click();
    await ran();
  });
  const file = downloaded('hello.gif');
  await page.click('#Brecord');
  fs.writeFileSync(path.join(bench.work, 'twice-page.gif'), await file);
  const recorded = gifFrames(path.join(bench.work, 'twice-page.gif'));

  // The first run as --gif has it; the second, on the clock where the first left it, with its
  // bursts falling otherwise on the hundredths, ends on the same picture.
  const n = desktop.delays.length;
  const first = { ...recorded, frames: recorded.frames.slice(0, n), delays: recorded.delays.slice(0, n) };
  assert.equal(firstDifference(first, desktop), '');
  assert.deepEqual(recorded.delays.slice(0, n - 1), desktop.delays.slice(0, n - 1));
  assert.ok(recorded.frames.length > n, `${recorded.frames.length} frames`);
  assert.ok(recorded.frames.at(-1).equals(desktop.frames.at(-1)), 'the second run ends as the first');
  // The first run's last frame lasts to the run's end, then the 1 s, give or take the page's turns.
  const more = recorded.delays[n - 1] - desktop.delays[n - 1];
  assert.ok(more >= 100 && more <= 105, `the first run's last frame lasts ${more} hundredths more than the run`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a recording in which no frame was shown writes no file', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.select('#Examples', 'hello.fnt');
  await page.click('#Brecord');
  await page.click('#Brecord');
  assert.equal(await page.$eval('#Message', m => m.textContent), 'No frame was shown; hello.gif is not written.');
  assert.deepEqual(page.errors, []);
  await page.close();
});
