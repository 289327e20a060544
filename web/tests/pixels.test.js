// Every example, run in the page for a fixed number of frames, shows exactly the picture that the
// desktop program's headless run ("--headless --png --frames N") writes for the same frames.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { Root, serveSite, launchBrowser, openPage, idle, pngPicture, shownPicture, difference } from './support.js';

const Kelvo = process.env.KELVO_BIN || path.join(Root, 'build/kelvo');
const Examples = path.join(Root, 'examples');
// A first frame, and enough frames for every example's main program to have moved things along.
const FrameCounts = [1, 3, 40];

let site, browser, work;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-pixels-'));
});
after(async () => {
  await browser?.close();
  site?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function desktopPicture(script, frames) {
  const png = path.join(work, `${path.basename(script, '.fnt')}-${frames}.png`);
  execFileSync(Kelvo, ['--headless', '--png', png, '--frames', String(frames), path.join(Examples, script)]);
  return pngPicture(png);
}

for (const script of fs.readdirSync(Examples).filter(n => n.endsWith('.fnt')).sort()) {
  test(`${script}: the page shows the desktop's pictures`, async t => {
    for (const frames of FrameCounts) {
      const page = await openPage(browser, site.url);
      await page.evaluate(n => window.kelvo.limitFrames(n), frames);
      await page.select('#Examples', script);
      await page.click('#Rodar');
      await idle(page);
      const shown = await shownPicture(page);
      assert.equal(difference(shown, desktopPicture(script, frames)), '', `${script} after ${frames} frames`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
}
