// Input that arrives while a script runs waits, and is handled after the run, one event at a time,
// in the order of arrival; once the run is over, new input waits behind what is held. What a timer
// tick does the core's rule says (tickDue, answering a TickAction).
import { TickAction } from './core.js';

export class EventGate {
  constructor(isBusy, isBlocked, tickDue) {
    this.isBusy = isBusy;        // a script runs
    this.isBlocked = isBlocked;  // the error box is up: nothing held is handled
    this.tickDue = tickDue;
    this.held = [];
    this.draining = false;
  }

  // `event` is { run: async () => ..., tick: bool }.
  deliver(event) {
    if (event.tick) return this.tick(event);
    if (this.isBusy() || this.isBlocked() || this.draining || this.held.length) this.held.push(event);
    else this.handle(event);
  }

  tick(event) {
    const heldTick = this.held.findIndex(e => e.tick);
    switch (this.tickDue(this.isBusy() || this.isBlocked() || this.draining, heldTick >= 0)) {
      case TickAction.Hold: this.held.push({ ...event, replayed: true }); return;
      case TickAction.Drop: return;
      case TickAction.RunForHeld: this.held.splice(heldTick, 1); break;
      default: break;
    }
    this.handle(event);
  }

  async handle(event) {
    this.draining = true;
    try {
      await event.run(event);
    } finally {
      this.draining = false;
    }
    this.drain();
  }

  // The run is over, or the error box has closed: what was held is handled now, in order.
  async drain() {
    if (this.draining) return;
    this.draining = true;
    try {
      while (this.held.length && !this.isBusy() && !this.isBlocked()) { const e = this.held.shift(); await e.run(e); }
    } finally {
      this.draining = false;
    }
  }

  // The Ctrl presses that began a Ctrl+C belong to the interrupt, not to the script.
  forgetChordStart() {
    while (this.held.length && this.held[this.held.length - 1].ctrlPress) this.held.pop();
  }

  clear() { this.held = []; }
}
