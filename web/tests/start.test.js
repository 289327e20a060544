// The page's start in headless Chromium: every file that it asks for until it is ready is named in
// index.html, so that the browser asks for them all at once instead of one round of modules after
// another as each importer is read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { Site, testBench } from './support.js';

const bench = testBench('start');

test('every file asked for until the page is ready is named in index.html', async () => {
  const html = fs.readFileSync(path.join(Site, 'index.html'), 'utf8');
  const named = new Set([...html.matchAll(/<(?:script|link)\b[^>]*\b(?:src|href)="([^"]+)"/g)].map(m => m[1]));
  const page = await bench.browser.newPage();
  // The moment the page is ready, seen from the page itself.
  await page.evaluateOnNewDocument(() => {
    const look = () => {
      if (window.kelvo?.ready) window.readyAt = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(bench.site.url);
  await page.waitForFunction(() => window.readyAt !== undefined, { timeout: 30000 });
  const asked = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter(e => e.startTime < window.readyAt).map(e => new URL(e.name).pathname.slice(1)));
  assert.ok(asked.includes('kelvo.wasm') && asked.some(name => name.endsWith('.js')), `the files asked for: ${asked}`);
  assert.deepEqual(asked.filter(name => !named.has(name)), [], 'asked for, but not named in index.html');
  await page.close();
});
