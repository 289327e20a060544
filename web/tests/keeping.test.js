// What the page keeps and what a link brings: a link's script leaves the address once opened, a
// replaced script comes back by Ctrl+Z and after a reload, pictures outlast the page and travel in
// links, and a damaged or oversized link changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Root, testBench, openPage, runScript, editorHolds, bmp } from './support.js';

const bench = testBench('keeping');

const editorText = page => page.evaluate(() => window.kelvo.editor.text());
const message = page => page.$eval('#Message', e => e.textContent);
const ready = page => page.waitForFunction(() => window.kelvo?.ready, { timeout: 30000 });
const errorShown = page => page.$eval('#ErrorBox', e => !e.hidden);

// A link as "share" makes it, for a script given here.
const linkOf = script => `${bench.site.url}#script=${zlib.deflateRawSync(Buffer.from(script)).toString('base64url')}`;

// A page whose stored script is `script`, as a user who typed it and closed the tab would have it.
async function pageWith(script) {
  const page = await openPage(bench.browser, bench.site.url);
  await page.click('#Fonte');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(script);
  await editorHolds(page, script);
  return page;
}

// A new load of the page at `address`, not a move within the page that a change of the fragment
// alone would be.
async function visit(page, address) {
  await page.goto('about:blank');
  await page.goto(address);
  await ready(page);
}

// Ctrl+Z, or Ctrl+Y, in the editor.
async function undo(page, key = 'KeyZ') {
  await page.click('#Fonte');
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

test('an opened link leaves the address without a history entry, so a reload keeps the edits', async () => {
  const page = await bench.browser.newPage();
  await page.evaluateOnNewDocument(() => { window.historyAtStart = history.length; });
  await page.goto(linkOf('cls 255\n'));
  await ready(page);
  assert.equal(await editorText(page), 'cls 255\n');
  assert.equal(await page.evaluate(() => location.href), bench.site.url);
  assert.equal(await page.evaluate(() => history.length - window.historyAtStart), 0, 'no new history entry');
  await page.click('#Fonte');
  await page.keyboard.press('End');
  await page.keyboard.type('] edited\n');
  await editorHolds(page, 'cls 255\n] edited\n');
  await page.reload();
  await ready(page);
  assert.equal(await editorText(page), 'cls 255\n] edited\n');
  await page.close();
});

for (const { how, replace } of [
  { how: 'an example', replace: page => page.select('#Examples', 'hello.fnt') },
  {
    how: 'a link',
    replace: async page => {
      await page.evaluate(link => { location.href = link; }, linkOf('] from a link\n'));
      await page.waitForFunction(() => /Opened/.test(document.getElementById('Message').textContent));
    },
  },
]) {
  test(`${how} replaces the script as one undoable step, and the script it replaced is offered after a reload`, async () => {
    const mine = '] my own script\nlet #1 7\n';
    const page = await pageWith(mine);
    await replace(page);
    const replacement = await editorText(page);
    assert.notEqual(replacement, mine);
    await undo(page);
    assert.equal(await editorText(page), mine, 'Ctrl+Z brings the script back');
    await undo(page, 'KeyY');
    assert.equal(await editorText(page), replacement, 'Ctrl+Y does the replacement again');
    await undo(page);
    assert.equal(await editorText(page), mine);
    await replace(page);
    await page.reload();
    await ready(page);
    assert.equal(await editorText(page), replacement);
    const offered = await page.$$eval('#Examples option', os => os.map(o => [o.value, o.textContent]));
    const option = offered.find(([, text]) => text === 'the script before the replacement');
    assert.ok(option, `offered: ${offered.map(o => o[1]).join(', ')}`);
    await page.select('#Examples', option[0]);
    assert.equal(await editorText(page), mine);
    await page.close();
  });
}

test('a damaged link says that it could not be read, and the editor and the stored copy keep their script', async () => {
  const mine = '] kept\n';
  const page = await pageWith(mine);
  const good = linkOf('cls 255\n] a longer script, so that a cut falls inside the data\n'.repeat(4));
  const cases = {
    'cut short': good.slice(0, good.length - 20),
    'a changed character': good.replace(/#script=(.{8})./, (m, a) => `#script=${a}${m.endsWith('A') ? 'B' : 'A'}`),
    'not base64': `${bench.site.url}#script=%%%%`,
  };
  for (const [what, link] of Object.entries(cases)) {
    await visit(page, link);
    assert.match(await message(page), /could not be read/, what);
    assert.equal(await editorText(page), mine, what);
  }
  await visit(page, bench.site.url);
  assert.equal(await editorText(page), mine, 'the stored copy');
  await page.close();
});

test('a link that inflates beyond the script limit is refused before it is unpacked whole', async () => {
  const mine = '] kept\n';
  const page = await pageWith(mine);
  // 17 MiB of one line: some 17 KB deflated.
  const bomb = `${bench.site.url}#script=${zlib.deflateRawSync(Buffer.alloc(17 << 20, 'a')).toString('base64url')}`;
  await visit(page, bomb);
  assert.match(await message(page), /too large \(a script file may hold at most 16777216 bytes\)/);
  assert.equal(await editorText(page), mine);
  await visit(page, bench.site.url);
  assert.equal(await editorText(page), mine, 'the stored copy');
  await page.close();
});

test('pictures given to the page outlast a reload and travel in a link while it has room for them', async () => {
  const small = path.join(bench.work, 'given.bmp');
  fs.copyFileSync(path.join(Root, 'examples/ball.bmp'), small);
  // Noise does not deflate: far more than a link holds.
  const noisy = path.join(bench.work, 'noisy.bmp');
  fs.writeFileSync(noisy, bmp(64, 64, () => Math.floor(Math.random() * 0x1000000)));
  const script = 'shape 1 "given"\nshp 1 0 0\nfig "noisy" 0 0 1\nend\n';

  const page = await openPage(bench.browser, bench.site.url);
  await (await page.$('#PictureFiles')).uploadFile(small, noisy);
  await page.waitForFunction(() => /noisy\.bmp/.test(document.getElementById('Message').textContent));
  await page.reload();
  await ready(page);
  await runScript(page, script);
  assert.equal(await errorShown(page), false, await page.$eval('#ErrorMessage', e => e.textContent));

  await page.click('#Rodar');
  await page.click('#Bshare');
  await page.waitForFunction(() => location.hash.startsWith('#script='));
  assert.match(await message(page), /Left out, the link having no room for them: noisy\.bmp/);
  const link = await page.evaluate(() => location.href);
  await page.close();

  // Another browser's storage: only the link brings the picture.
  const elsewhere = await bench.browser.createBrowserContext();
  const other = await elsewhere.newPage();
  await other.goto(link);
  await ready(other);
  assert.match(await message(other), /with given\.bmp/);
  await runScript(other, 'shape 1 "given"\nshp 1 0 0\nend\n');
  assert.equal(await errorShown(other), false, await other.$eval('#ErrorMessage', e => e.textContent));
  await elsewhere.close();
});

test('a link that arrives while the page is still starting opens, and the kept script stays one Ctrl+Z away', async () => {
  const mine = '] kept from before\n';
  const earlier = await pageWith(mine);
  await earlier.close();  // the kept script is written as the page goes
  const page = await bench.browser.newPage();
  // The pictures kept are read slowly, and the link comes in the meantime, once the page is far
  // enough to keep its script as it goes (it then listens for pagehide).
  await page.evaluateOnNewDocument(link => {
    let release;
    const pictures = new Promise(resolve => { release = resolve; });
    const listen = EventTarget.prototype.addEventListener;
    window.addEventListener = function (type, ...rest) {
      listen.call(this, type, ...rest);
      if (type === 'pagehide') setTimeout(() => { location.href = link; setTimeout(release, 1000); });
    };
    const getAll = IDBObjectStore.prototype.getAll;
    IDBObjectStore.prototype.getAll = function (...args) {
      const request = getAll.apply(this, args);
      Object.defineProperty(request, 'onsuccess', {
        set(f) { request.addEventListener('success', e => pictures.then(() => f.call(request, e))); },
      });
      return request;
    };
  }, linkOf('] from a link\n'));
  await page.goto(bench.site.url);
  await ready(page);
  await page.waitForFunction(() => /Opened/.test(document.getElementById('Message').textContent), { timeout: 5000 })
    .catch(() => {});
  assert.equal(await editorText(page), '] from a link\n');
  await undo(page);
  assert.equal(await editorText(page), mine);
  await page.close();
});

test('a link that arrives while a script runs opens when the run stops', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(() => window.kelvo.editor.replace(':loop\ngoto loop\n'));
  await page.click('#Rodar');
  await page.waitForFunction(() => window.kelvo.busy());
  await page.evaluate(link => { location.href = link; }, linkOf('] from a link\n'));
  await new Promise(resolve => setTimeout(resolve, 300));
  assert.equal(await page.evaluate(() => window.kelvo.busy()), true, 'the loop still runs');
  await page.click('#Rodar');
  await page.waitForFunction(() => /Opened/.test(document.getElementById('Message').textContent), { timeout: 5000 });
  assert.equal(await editorText(page), '] from a link\n');
  await undo(page);
  assert.equal(await editorText(page), ':loop\ngoto loop\n');
  await page.close();
});

test('a damaged link left in the address is not read again after each run', async () => {
  const page = await pageWith('] kept\n');
  await visit(page, `${bench.site.url}#script=%%%%`);
  assert.match(await message(page), /could not be read/);
  await page.evaluate(() => {
    window.linkMessages = 0;
    new MutationObserver(() => {
      if (/could not be read/.test(document.getElementById('Message').textContent)) window.linkMessages++;
    }).observe(document.getElementById('Message'), { childList: true, characterData: true, subtree: true });
  });
  for (let i = 0; i < 2; i++) {
    await page.click('#Rodar');
    await page.waitForFunction(() => !window.kelvo.busy() && document.getElementById('Rodar').textContent === 'stop');
    await page.click('#Rodar');  // back to the editor
  }
  assert.equal(await page.evaluate(() => window.linkMessages), 0);
  await page.close();
});

test('a replaced script that the full storage cannot keep is said so, and no older one is offered in its place', async () => {
  const page = await pageWith('] first\n');
  await page.select('#Examples', 'hello.fnt');  // "] first" is kept as the script before
  await page.evaluate(() => window.kelvo.editor.replace('] second\n'));
  // The browser's storage is full from now on: every write throws, as Chromium's does.
  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  await page.select('#Examples', 'hello.fnt');
  assert.match(await message(page), /the script before the replacement could not be kept in this browser \(QuotaExceededError\)/i);
  const offered = async () => (await page.$$eval('#Examples option', os => os.map(o => o.textContent)))
    .includes('the script before the replacement');
  assert.equal(await offered(), false, 'before the reload');
  await undo(page);
  assert.equal(await editorText(page), '] second\n', 'Ctrl+Z still brings it back');
  await page.reload();
  await ready(page);
  assert.equal(await offered(), false, 'after the reload');
  await page.close();
});
