// The page as an installed app in headless Chromium: its manifest and icons make it installable, its
// service worker lets it open and run an example with no server once visited, and a new build on
// the server replaces the kept one at the next visit; the worker waits while a script runs at the start.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Site, serveSite, launchBrowser, openPage, runScript } from './support.js';

const browser = await launchBrowser();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvo-offline-'));
after(async () => {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const ready = page => page.waitForFunction(() => window.kelvo?.ready, { timeout: 30000 });
// The example "ball.bmp" drawn opaque in a corner: a run that needs the core and the built-in files.
const Example = 'cls 0\nfig "ball" 0 0 1\nlet #30 77\nend\n';

test('installable, opened and run with no server, and a new build replaces the kept one', async () => {
  const copy = path.join(work, 'site');
  fs.cpSync(Site, copy, { recursive: true });
  let site = await serveSite(copy);
  const page = await openPage(browser, site.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'the page installs as an app');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then(r => r.json()));
  for (const icon of manifest.icons)
    assert.equal(await page.evaluate(src => new Promise(resolve => {
      const img = new Image();
      img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => resolve('none');
      img.src = src;
    }), icon.src), icon.sizes, icon.src);

  await site.close();  // offline: the server is gone
  await page.reload();
  await ready(page);
  await runScript(page, Example);
  assert.equal(await page.evaluate(() => window.kelvo.core.register(30)), 77);
  assert.notEqual(await page.$eval('#Tela', c => c.getContext('2d').getImageData(16, 16, 1, 1).data.join()), '0,0,0,255');
  assert.deepEqual(page.errors, []);

  // A new build at the same address: the next visit shows it, and so does the visit offline after.
  const html = fs.readFileSync(path.join(copy, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(copy, 'index.html'), html.replace('<title>Kelvo</title>', '<title>Kelvo</title><meta name="build" content="new">'));
  site = await serveSite(copy, site.port);
  const newBuild = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'old');
  await page.reload();
  await ready(page);
  assert.equal(await newBuild(), 'new', 'online: the new build');
  await site.close();
  await page.reload();
  await ready(page);
  assert.equal(await newBuild(), 'new', 'offline: the new build kept');
});

// Its first start fetches the whole site again and the browser prepares the core's code for its
// cache: a script run at once keeps the processor to itself, and the page registers once it is quiet.
test('the service worker waits while a script runs at the start, and is registered once it ends', async () => {
  const site = await serveSite(Site, 0);  // a port of its own: an origin with no worker yet
  try {
    const page = await openPage(browser, site.url);
    const registered = () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration()) !== undefined);
    await page.evaluate(() => window.kelvo.editor.replace(':a\npause 20\ngoto a\n'));
    await page.click('#Rodar');
    await new Promise(r => setTimeout(r, 1500));
    const early = await page.evaluate(() => performance.now() < 9000);  // past 10 s it registers whatever runs
    if (early) assert.equal(await registered(), false, 'no worker while the script runs');
    await page.click('#Rodar');  // "stop"
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.equal(await registered(), true);
    assert.deepEqual(page.errors, []);
  } finally {
    await site.close();
  }
});
