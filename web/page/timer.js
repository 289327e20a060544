// Timer1 on the page: a period that starts again when the interval changes or the timer is switched
// on; interval 0 never ticks. Held (while the debugger holds the run), it keeps the time left of
// its period and runs that out when it goes on.
export class PageTimer {
  constructor(onTick) {
    this.onTick = () => {
      this.since = performance.now();
      onTick();
    };
    this.id = 0;
    this.since = 0;  // when the period began
    this.left = -1;  // held: the time that was left of the period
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
    this.since = performance.now();
    if (!this.still) this.id = setInterval(this.onTick, Math.min(this.interval, 2 ** 31 - 1));
  }

  stop() {
    clearInterval(this.id);
    clearTimeout(this.id);
    this.id = 0;
    this.left = -1;
  }

  hold() {
    if (!this.active) return;
    const period = Math.min(this.interval, 2 ** 31 - 1);
    const left = Math.max(0, period - (performance.now() - this.since));
    this.stop();
    this.left = left;
  }

  // The rest of the held period, then whole periods again.
  resume() {
    if (this.left < 0 || this.still) return;
    const left = this.left;
    this.left = -1;
    this.id = setTimeout(() => {
      this.restart();
      this.onTick();
    }, left);
  }
}
