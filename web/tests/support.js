// What the page's tests share: the built page served from this machine, headless Chromium (Debian's,
// no browser download), and a page opened and ready.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

export const Root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const Site = process.env.KELVO_SITE || path.join(Root, 'build-web/site');

// A static server for the site on a free port of 127.0.0.1, or on `port`; `close()` also drops the
// connections that are open, so that the site is gone at once.
export async function serveSite(dir = Site, port = 0) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise(resolve => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`, port: server.address().port,
    close: () => new Promise(resolve => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// `options` go to puppeteer.launch (a profile folder, say).
export function launchBrowser(options = {}) {
  return puppeteer.launch({
    ...options,
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Root in a container has no user namespaces for the sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--window-size=900,700'],
  });
}

// A page of the site, ready to use; what it logs as an error fails the test that reads `errors`.
export async function openPage(browser, url, { fresh = true } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(String(e)));
  page.on('console', m => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.setViewport({ width: 900, height: 600 });
  if (fresh) {
    // The site's kept script and settings emptied before the page starts, as on a first visit. (A
    // page cleared after it started could keep its script again before a reload.)
    const cdp = await page.target().createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'local_storage' });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.kelvo?.ready, { timeout: 30000 });
  return page;
}

// Until the editor holds `text`: the code editor may take in the last key typed a moment later.
export const editorHolds = (page, text, what = 'the editor\'s text') =>
  page.waitForFunction(t => window.kelvo.editor.text() === t, { timeout: 5000 }, text)
    .catch(async () => assert.equal(await page.evaluate(() => window.kelvo.editor.text()), text, what));

export const idle = page => page.waitForFunction(() => !window.kelvo.busy(), { timeout: 30000 });

// The script in the editor, then "run", until its lines are done.
export async function runScript(page, script) {
  await page.evaluate(text => window.kelvo.editor.replace(text), script);
  await page.click('#Rodar');
  await idle(page);
}

// Downloads go to `dir`; the file `name` once it is whole there.
export async function downloadsTo(page, dir) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  return name => new Promise(resolve => cdp.on('Browser.downloadProgress', e => {
    if (e.state === 'completed') resolve(fs.readFileSync(path.join(dir, name)));
  }));
}

// A PNG's size and pixels (RGBA bytes), through ImageMagick.
export function pngPicture(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ').map(Number);
  return { width, height, rgba: execFileSync('convert', [file, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 28 }) };
}

// What the page's screen shows.
export async function shownPicture(page) {
  const { width, height, rgba } = await page.evaluate(() => window.kelvo.screen.shown());
  return { width, height, rgba: Buffer.from(rgba, 'base64') };
}

// Where two pictures differ, said in a line; empty when they are the same.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  let count = 0, first = -1;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) {
      if (first < 0) first = i / 4;
      ++count;
    }
  if (!count) return '';
  const at = i => `(${i % a.width}, ${Math.floor(i / a.width)})`;
  const hex = (p, i) => p.rgba.readUInt32BE(i * 4).toString(16).padStart(8, '0');
  return `${count} pixels differ, the first at ${at(first)}: ${hex(a, first)} against ${hex(b, first)}`;
}

// For a test file: the site served, a browser and a scratch folder, ready before its tests and gone
// after them; read their fields inside the tests.
export function testBench(name) {
  const bench = {};
  before(async () => {
    bench.site = await serveSite();
    bench.browser = await launchBrowser();
    bench.work = fs.mkdtempSync(path.join(os.tmpdir(), `kelvo-${name}-`));
  });
  after(async () => {
    await bench.browser?.close();
    bench.site?.close();
    if (bench.work) fs.rmSync(bench.work, { recursive: true, force: true });
  });
  return bench;
}

// A 24-bit BMP of w by h pixels from `pixel(x, y)` (0xRRGGBB).
export function bmp(w, h, pixel) {
  const row = Math.ceil(w * 3 / 4) * 4;
  const b = Buffer.alloc(54 + row * h);
  b.write('BM', 0);
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(w, 18);
  b.writeInt32LE(h, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) b.writeUIntLE(pixel(x, h - 1 - y), 54 + y * row + x * 3, 3);
  return b;
}
