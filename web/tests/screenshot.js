// The README's picture of the page: an example run for a number of frames in headless Chromium.
// Usage: node web/tests/screenshot.js OUT.png [EXAMPLE [FRAMES]]
import { serveSite, launchBrowser, openPage, idle } from './support.js';

const [out, example = 'hello.fnt', frames = '40'] = process.argv.slice(2);
const site = await serveSite();
const browser = await launchBrowser();
try {
  const page = await openPage(browser, site.url);
  await page.setViewport({ width: 760, height: 420 });
  await page.evaluate(n => window.kelvo.limitFrames(n), Number(frames));
  await page.select('#Examples', example);
  await page.click('#Rodar');
  await idle(page);
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  site.close();
}
