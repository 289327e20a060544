// Timer1 on the page: a period that starts again when the interval changes or the timer is switched
// on; interval 0 never ticks.
export class PageTimer {
  constructor(onTick) {
    this.onTick = onTick;
    this.id = 0;
    this.interval = 0;
    this.still = false;  // the tests' frame-limited runs: no tick at all
  }

  get active() { return this.id !== 0; }

  set(enabled, interval, restart) {
    if (!enabled || interval === 0) return this.stop();
    if (!restart && this.active) return;
    this.interval = interval;
    this.restart();
  }

  restart() {
    this.stop();
    if (!this.still) this.id = setInterval(this.onTick, Math.min(this.interval, 2 ** 31 - 1));
  }

  stop() {
    clearInterval(this.id);
    this.id = 0;
  }
}
