// The page's language guide (F1) in headless Chromium: rendered from docs/language.md, its contents
// name every chapter, a link to a chapter scrolls there without touching the page's address and
// "back" returns, a link to an example opens it in the editor, and every other link is plain text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { Root, testBench, openPage } from './support.js';

const bench = testBench('guide');

async function openGuide(page) {
  await page.click('#Fonte');
  await page.keyboard.press('F1');
  await page.waitForFunction(() => !document.querySelector('#Guide').hidden);
}

// How far below the top of the guide's view the heading of `anchor` stands.
const headingOffset = (page, anchor) => page.$eval('#Guide .text', (text, a) => {
  const heading = [...text.querySelectorAll('[data-anchor]')].find(h => h.dataset.anchor === a);
  return heading.getBoundingClientRect().top - text.getBoundingClientRect().top;
}, anchor);
const scrollTop = page => page.$eval('#Guide .text', e => e.scrollTop);
const clickLink = (page, selector) => page.$eval('#Guide .text', (text, s) => {
  const link = text.querySelector(s);
  link.scrollIntoView({ block: 'nearest' });
  return link;
}, selector).then(() => page.click(`#Guide .text ${selector}`));

test('the guide is rendered Markdown whose contents name every chapter', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await openGuide(page);
  const guide = await page.$eval('#Guide .text', text => {
    const chapters = [...text.querySelectorAll('h2')];
    const first = chapters[0];
    const before = [...text.querySelectorAll('a[data-chapter]')].filter(a => a.compareDocumentPosition(first) & Node.DOCUMENT_POSITION_FOLLOWING);
    const anchors = new Set([...text.querySelectorAll('[data-anchor]')].map(h => h.dataset.anchor));
    return {
      title: text.querySelector('h1')?.textContent,
      raw: /^#+ |\]\(/m.test(text.textContent),
      tables: text.querySelectorAll('table').length,
      chapters: chapters.map(h => h.dataset.anchor),
      contents: before.map(a => a.dataset.chapter),
      dangling: [...text.querySelectorAll('a[data-chapter]')].map(a => a.dataset.chapter).filter(a => !anchors.has(a)),
      names: chapters.map(h => h.textContent),
    };
  });
  assert.equal(guide.title, 'The Kelvo language');
  assert.equal(guide.raw, false, 'no Markdown left as it was written');
  assert.ok(guide.tables > 3, 'the tables are tables');
  assert.ok(guide.chapters.length > 10);
  assert.deepEqual(guide.contents, guide.chapters, 'the contents list every chapter, in order');
  assert.deepEqual(guide.dangling, [], 'every link to a chapter leads to one');
  for (const name of ['Drawing your own pictures', 'The debugger', 'Finding mistakes']) assert.ok(guide.names.includes(name), name);
  assert.deepEqual(page.errors, []);
});

test('a chapter link scrolls there, "back" returns, and the page\'s address stays', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  const address = page.url();
  await openGuide(page);
  assert.equal(await page.$eval('#Guide [name=back]', b => b.disabled), true, 'nothing to go back to yet');
  for (const [anchor, back] of [['the-debugger', 'button'], ['finding-mistakes', 'Alt+ArrowLeft'], ['colours', 'Backspace']]) {
    await page.$eval('#Guide .text', e => { e.scrollTop = 0; });
    await clickLink(page, `a[data-chapter="${anchor}"]`);
    assert.ok(Math.abs(await headingOffset(page, anchor)) <= 1, `${anchor} at the top of the view`);
    assert.ok(await scrollTop(page) > 0);
    assert.equal(page.url(), address, 'the address is the page\'s');
    assert.equal(await page.$eval('#Guide', e => e.hidden), false);
    if (back === 'button') await page.click('#Guide [name=back]');
    else if (back === 'Backspace') await page.keyboard.press('Backspace');
    else {
      await page.keyboard.down('Alt');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.up('Alt');
    }
    assert.equal(await scrollTop(page), 0, `back with ${back}`);
    assert.equal(await page.$eval('#Guide [name=back]', b => b.disabled), true);
  }
  assert.deepEqual(page.errors, []);
});

test('a link to an example opens it in the editor; the other links are plain text', async () => {
  const page = await openPage(bench.browser, bench.site.url);
  await page.evaluate(() => window.kelvo.editor.replace('cls 0\n'));
  await openGuide(page);
  const links = await page.$eval('#Guide .text', text => ({
    other: [...text.querySelectorAll('a')].filter(a => !a.dataset.chapter && !a.dataset.example).map(a => a.outerHTML),
    examples: [...text.querySelectorAll('a[data-example]')].map(a => a.dataset.example),
    folder: text.querySelector('p').textContent.includes('examples/'),
  }));
  assert.deepEqual(links.other, [], 'a link that leads nowhere the page opens is plain text');
  assert.ok(links.folder, '"examples/" is there, as text');
  assert.ok(links.examples.includes('hello.fnt') && links.examples.includes('game.fnt'));

  await clickLink(page, 'a[data-example="hello.fnt"]');
  const hello = fs.readFileSync(path.join(Root, 'examples/hello.fnt'), 'latin1').replace(/\r\n/g, '\n');
  assert.equal(await page.evaluate(() => window.kelvo.editor.text()), hello, 'the example is in the editor');
  assert.equal(await page.$eval('#Guide', e => e.hidden), true, 'the guide made way for it');
  assert.equal(await page.title(), 'Kelvo - v1.4 - hello.fnt');
  assert.ok(await page.$eval('#ErrorBox', e => e.hidden));
  await page.keyboard.press('F1');
  assert.equal(await page.$eval('#Guide h1', e => e.textContent), 'The Kelvo language', 'the guide is whole again');
  assert.deepEqual(page.errors, []);
});
