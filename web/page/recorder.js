// "record": every frame that the screen shows while the editor is hidden, timed by the real clock,
// kept by the core's rules for GIF frames (the same as the desktop's --gif and --record) and encoded
// here; a second press downloads NAME.gif. The time spent in the editor between two runs is left
// out, so that the runs of one recording follow one another.
import { GifFile } from './gif-encoder.js';

export class Recorder {
  // `cover` is the editor's box, which hides the screen while it is shown.
  constructor(core, cover) {
    this.core = core;
    this.cover = cover;
    this.gif = null;
    new MutationObserver(() => this.noteCover()).observe(cover, { attributes: true, attributeFilter: ['hidden'] });
  }

  get on() { return this.gif !== null; }

  start() {
    this.gif = new GifFile();
    this.first = null;  // when the first frame was shown
    this.covered = 0;   // milliseconds since then during which the editor was shown
    this.coveredSince = null;
    this.core.recordStart();
  }

  // The number of frames and the GIF file's bytes (null when no frame was shown).
  finish() {
    const frames = this.core.recordFinish(this.screenTime(true));
    const bytes = frames ? this.gif.bytes() : null;
    this.gif = null;
    return { frames, bytes };
  }

  // The editor was shown or hidden: looked at on every change, and before every reading of the
  // clock, since a run may paint before the page hears of the change.
  noteCover() {
    if (!this.on || this.first === null) return;
    const now = performance.now();
    if (!this.cover.hidden && this.coveredSince === null) this.coveredSince = now;
    if (this.cover.hidden && this.coveredSince !== null) {
      this.covered += now - this.coveredSince;
      this.coveredSince = null;
    }
  }

  // Whole milliseconds of uncovered screen since the first frame (the browser's clock is coarse:
  // rounded, the time of a pause stays whole); -1 while the editor covers the screen,
  // unless `ending` (the recording ends then).
  screenTime(ending = false) {
    if (!ending && !this.cover.hidden) return -1;
    const now = performance.now();
    if (this.first === null) this.first = now;
    this.noteCover();
    return Math.round(now - this.first - this.covered - (this.coveredSince === null ? 0 : now - this.coveredSince));
  }

  // A kept frame from the core: its RGBA bytes (a view of the core's memory, read at once).
  frame(rgba, w, h, delay) {
    this.gif?.add(rgba, w, h, delay);
  }
}

// The button "record", which says "stop recording" while a recording goes on; `name()` is the
// script's file name, `download(name, blob)` and `say(text)` the page's.
export function recordButton(button, recorder, { name, download, say }) {
  button.addEventListener('click', () => {
    const file = `${name().replace(/\.fnt$/i, '')}.gif`;
    if (!recorder.on) {
      recorder.start();
      button.textContent = 'stop recording';
      say(`Recording every frame that the screen shows while scripts run; "stop recording" saves them as ${file}.`);
      return;
    }
    button.textContent = 'record';
    const { frames, bytes } = recorder.finish();
    if (!bytes) return say(`No frame was shown; ${file} is not written.`);
    download(file, new Blob([bytes], { type: 'image/gif' }));
    say(`${file} holds the ${frames} frame${frames === 1 ? '' : 's'} shown, each for as long as it was shown.`);
  });
}
