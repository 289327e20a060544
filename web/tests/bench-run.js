// One benchmark run in the page, for bench/run.sh: a script from the current folder (and any .bmp
// beside it, put into the page's working folder) run by "run" in headless Chromium. Prints the
// seconds from the press of "run" to the end of the run, and the value of register N at the end.
// Usage: node web/tests/bench-run.js SCRIPT N
import fs from 'node:fs';
import { serveSite, launchBrowser, openPage } from './support.js';

const [script, register] = process.argv.slice(2);
const site = await serveSite();
const browser = await launchBrowser();
// A browser just started loads its own built-in pages in processes of its own for a few seconds
// (a trace shows their modules compiled all through a run begun at once): the row measures the
// page, so it opens once the browser has settled.
const BrowserSettleMs = 3000;
await new Promise(resolve => setTimeout(resolve, BrowserSettleMs));
try {
  const page = await openPage(browser, site.url);
  const pictures = fs.readdirSync('.').filter(n => n.endsWith('.bmp')).map(n => [n, [...fs.readFileSync(n)]]);
  const { seconds, value } = await page.evaluate(async (text, pictures, n) => {
    const { core, editor } = window.kelvo;
    for (const [name, bytes] of pictures) core.fs.writeFile(`/work/${name}`, Uint8Array.from(bytes));
    editor.replace(text);
    const t0 = performance.now();
    document.getElementById('Rodar').click();
    while (window.kelvo.busy()) await new Promise(r => setTimeout(r, 1));
    return { seconds: (performance.now() - t0) / 1000, value: core.register(n) };
  }, fs.readFileSync(script, 'latin1'), pictures, Number(register));
  if (page.errors.length) throw new Error(page.errors.join('\n'));
  console.log(`${seconds.toFixed(6)} ${value}`);
} finally {
  await browser.close();
  site.close();
}
