// In headless Chromium: once the picture panel that a Ctrl+click on a picture's name opened is
// closed (its "close" button, or Escape), the keys typed go on into the editor. A key that reached
// the page instead would run the script, whose missing picture fails with the error box.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { testBench, openPage, editorHolds } from './support.js';

const bench = testBench('picture-focus');
const Script = 'fig "dot" 10 20 0\n';

for (const [how, close] of [
  ['its close button', page => page.click('#PictureEditor [name=close]')],
  ['Escape', page => page.keyboard.press('Escape')],
]) {
  test(`the keys go back to the editor when the picture panel closes by ${how}`, async () => {
    const page = await openPage(bench.browser, bench.site.url);
    await page.evaluate(text => window.kelvo.editor.replace(text), Script);
    const at = await page.evaluate(() => {
      const view = window.kelvo.editor.view, c = view.coordsAtPos('fig "d'.length);
      return { x: c.left + 1, y: (c.top + c.bottom) / 2 };
    });
    await page.click('#Fonte');
    await page.keyboard.down('Control');
    await page.mouse.click(at.x, at.y);
    await page.keyboard.up('Control');
    await page.click('#PictureEditor [name=make]');
    assert.match(await page.$eval('#PictureEditor .caption', e => e.textContent), /^dot\.bmp - picture editor$/);

    await close(page);
    assert.equal(await page.$eval('#PictureEditor', e => e.hidden), true, `closed by ${how}`);
    await page.keyboard.press('End');
    await page.keyboard.type(' ]x');
    await editorHolds(page, 'fig "dot" 10 20 0 ]x\n', 'the typed keys are in the editor');
    assert.equal(await page.$eval('#ErrorBox', e => e.hidden), true, 'the script did not run');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}
