// The page's start and its published file, for bench/run.sh, in headless Chromium.
//   node web/tests/bench-page.js paint          ms from navigation to the first frame that shows the
//                                                editor and the screen, on a first visit (new profile)
//   node web/tests/bench-page.js publish SCRIPT  bytes of the file that "publish" writes for the
//                                                example SCRIPT (pictures: the examples' own)
import { serveSite, launchBrowser, openPage } from './support.js';

const [what, script] = process.argv.slice(2);
const site = await serveSite();
const browser = await launchBrowser();
try {
  if (what === 'paint') {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 600 });
    // Looked at before each frame: the first one after the page is ready and the code editor is in
    // place is the one that paints them.
    await page.evaluateOnNewDocument(() => {
      const look = time => {
        if (window.kelvo?.ready && document.querySelector('#Fonte .cm-content')) window.benchFirstPaint = time;
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(site.url);
    await page.waitForFunction(() => window.benchFirstPaint !== undefined, { timeout: 60000 });
    console.log((await page.evaluate(() => window.benchFirstPaint)).toFixed(1));
  } else if (what === 'publish') {
    const page = await openPage(browser, site.url);
    const bytes = await page.evaluate(async name => {
      const { publishedGame } = await import('./publish.js');
      const { core, files } = window.kelvo;
      const text = core.editorText(core.fs.readFile(`/work/${name}`));
      const html = await publishedGame(text, files.namedPictures(text), name.replace(/\.fnt$/, ''), location.href);
      return new TextEncoder().encode(html).length;
    }, script);
    if (page.errors.length) throw new Error(page.errors.join('\n'));
    console.log(bytes);
  } else {
    throw new Error(`usage: bench-page.js paint | publish SCRIPT (not ${what})`);
  }
} finally {
  await browser.close();
  site.close();
}
