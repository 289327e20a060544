// The page's debugger: the editor's breakpoints and the watches handed to the core's debugger, the
// runs and events that go through it once a run started with some set, the debug panel beside the
// screen while the run is stopped, the keys of the moves, and the script's timer held still while
// the run is stopped. It decides nothing about stopping or stepping: the core's DebugRun does.
import { Outcome } from './core.js';
import { DebugPanel } from './debug-panel.js';
import { ConditionDialog } from './condition-dialog.js';

// The breakpoints and watches are kept beside the kept script, with a mark of the text they were
// set on: they come back only with that text.
const KeptKey = 'kelvo.breakpoints';

function textMark(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return `${text.length}:${h.toString(16)}`;
}

// The move that a key press asks for while the run is stopped, or null.
function moveOf(e) {
  if (e.altKey || e.metaKey) return null;
  const mods = `${e.ctrlKey ? 'Ctrl+' : ''}${e.shiftKey ? 'Shift+' : ''}`;
  const key = e.key === 'c' || e.key === 'C' ? 'C' : e.key;
  return {
    F5: 'continue', F10: 'step', F11: 'frame', 'Shift+F10': 'step back', 'Shift+F11': 'frame back',
    'Ctrl+F10': 'to cursor', 'Ctrl+C': 'stop', 'Shift+F5': 'stop',
  }[mods + key] ?? null;
}

export class PageDebugger {
  // `parts` = { core, editor, status, timer, storage, panel (its element, in the stage), runLines(call),
  // returnToEditor(), fit() (the screen fitted to the stage's room), isBlocked() (the error box is up),
  // keyForScript(e) (a key section of the script takes the key) }.
  constructor(parts) {
    Object.assign(this, parts);
    this.debug = parts.core.debug;
    this.watches = new Set();
    this.debugging = false;  // the run started with breakpoints or watches: its events go through the debugger
    this.panelView = new DebugPanel(parts.panel, slot => this.debug.picture(slot), {
      move: name => this.move(name),
      script: () => this.toggleScript(),
      lineChosen: line => this.editor.showLine(line, false),
      watch: (reg, on) => this.watch(reg, on),
    });
    this.menu = this.makeMenu();
    this.conditionDialog = new ConditionDialog(text => this.debug.checkCondition(text),
      line => this.debug.conditionPrompt(line));
    this.editor.onBreakpoints = () => this.keep();
    this.editor.onBreakpointMenu = (line, event) => this.openMenu(line, event);
    // Before the page's own keys: while stopped, F5 continues rather than runs, Ctrl+C stops; while
    // the run goes on, F5 (which would be "stop") waits for a stop, so that a press too many never
    // ends the session.
    document.addEventListener('keydown', e => {
      if (this.isBlocked() || this.conditionDialog.shown) return;
      const move = this.stopped() ? moveOf(e) : null;
      const runsOn = !this.stopped() && this.debugging && moveOf(e) === 'continue' && !this.keyForScript(e);
      if (!move && !runsOn) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (move) return this.move(move);
      this.continueRefused = true;
      this.status.over(this.overText());
    }, true);
  }

  stopped() { return this.debug.stopped(); }

  // What the status line says once lines gave control back with the screen shown: how the main
  // program stands, or, after F5 while the run went on, that F5 waits for a stop.
  overText() { return this.continueRefused ? this.debug.continueWhileRunningText() : this.core.mainOverText(); }

  armed() { return this.editor.breakpoints().length > 0 || this.watches.size > 0; }

  // The run button's run and the events go through the debugger while it is on; the editor's
  // return drops the stopped run.
  route(core) {
    const plain = { ...core };
    const d = this.debug;
    core.run = () => this.start(plain.run);
    core.mouseDown = (held, x, y) => this.event(() => d.mouseDown(held, x, y), () => plain.mouseDown(held, x, y));
    core.mouseMove = (x, y) => this.event(() => d.mouseMove(x, y), () => plain.mouseMove(x, y));
    core.keyDown = code => this.event(() => d.keyDown(code), () => plain.keyDown(code));
    core.timerTick = () => this.event(() => d.timerTick(), () => plain.timerTick());
    core.returnToEditor = () => {
      this.close();
      plain.returnToEditor();
    };
  }

  async start(plain) {
    this.debugging = this.armed();
    if (!this.debugging) return plain();
    return this.act(() => this.debug.start());
  }

  // A stopped run takes no input: it is dropped.
  async event(debugged, plain) {
    if (this.stopped()) return Outcome.Ended;
    if (!this.debugging) return plain();
    return this.act(debugged);
  }

  arm() {
    const refused = this.debug.arm(this.editor.breakpoints(), [...this.watches]);
    if (refused) this.status.error(-1, refused);
  }

  // A refused move leaves the run where it stood: only the status line tells why.
  async act(call) {
    this.arm();
    this.status.stopped('');
    this.timer.resume();
    const wasStopped = this.stopped();
    if (this.watches.size && !wasStopped) this.showWatching();
    const outcome = await call();
    if (outcome !== Outcome.Paused) {
      // The run went on from a stop with the script over the screen: the screen is shown again.
      if (wasStopped && !this.editor.area.hidden) this.editor.hide();
      if (this.watches.size) this.showWatching();
      else this.openPanel(false);
      return outcome;
    }
    this.timer.hold();
    const view = this.debug.view();
    if (view.refused) {
      this.status.stopped(view.refused);
      return outcome;
    }
    this.continueRefused = false;
    this.openPanel(true);
    this.panelView.show(view, [...this.watches]);
    if (!this.editor.area.hidden) this.editor.markStopLine(view.line);
    this.status.stopped(view.status);
    return outcome;
  }

  move(name) {
    if (!this.stopped()) return;
    if (name === 'stop') return this.returnToEditor();
    const line = this.editor.cursor().line;
    return this.runLines(() => this.act(() => this.debug.move(name, line)));
  }

  // The run is over (the editor is back): the stopped run is dropped and the panel closed.
  close() {
    this.debug.abandon();
    this.debugging = false;
    this.continueRefused = false;
    this.status.stopped('');
    this.openPanel(false);
  }

  openPanel(open) {
    if (open === this.panelView.shown) return;
    if (open) this.panelView.element.hidden = false;
    else {
      this.panelView.close();
      this.editor.markStopLine(-1);
    }
    this.panel.parentElement.classList.toggle('debugging', open);
    this.fit();
  }

  // "script": the editor over the screen while stopped, scrolled to the stopped line and marking it,
  // or the screen again.
  toggleScript() {
    if (this.editor.area.hidden) {
      this.editor.show();
      this.editor.markStopLine(this.debug.view().line);
      this.editor.focus();
    } else this.editor.hide();
  }

  // While a run with watches goes on, the panel shows them, so that none stops a run unseen.
  showWatching() {
    this.openPanel(true);
    this.panelView.showRunning([...this.watches]);
  }

  watch(reg, on) {
    if (!(reg >= 1 && reg <= 99)) return;
    if (on) this.watches.add(reg);
    else this.watches.delete(reg);
    this.keep();
    if (!this.panelView.shown) return;
    if (this.stopped()) this.panelView.showWatches([...this.watches]);
    else if (this.watches.size) this.panelView.showRunning([...this.watches]);
    else this.openPanel(false);
  }

  keep() {
    const breakpoints = this.editor.breakpoints();
    try {
      if (!breakpoints.length && !this.watches.size) return this.storage.local?.removeItem(KeptKey);
      const kept = { text: textMark(this.editor.text()), breakpoints, watches: [...this.watches] };
      this.storage.write(KeptKey, JSON.stringify(kept));
    } catch { /* a help, not the script: the page goes on without it */ }
  }

  // Those kept with the editor's text as it is now.
  restore() {
    try {
      const kept = JSON.parse(this.storage.read(KeptKey) ?? 'null');
      if (!kept || kept.text !== textMark(this.editor.text())) return;
      this.watches = new Set(kept.watches);
      this.editor.setBreakpoints(kept.breakpoints);
    } catch { /* nothing kept that can be read */ }
  }

  // The context menu of a line's margin: its condition, its removal, a watch.
  makeMenu() {
    const menu = document.createElement('div');
    menu.id = 'BreakpointMenu';
    menu.hidden = true;
    for (const item of ['condition...', 'remove breakpoint', 'watch a register...']) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = item;
      b.addEventListener('mousedown', e => e.preventDefault());
      b.addEventListener('click', () => this.chosen(item));
      menu.append(b);
    }
    document.addEventListener('mousedown', e => { if (!menu.contains(e.target)) menu.hidden = true; });
    document.body.append(menu);
    return menu;
  }

  openMenu(line, event) {
    this.menuLine = line;
    this.menu.querySelector('button:nth-child(2)').disabled = !this.editor.breakpoints().some(b => b.line === line);
    this.menu.style.left = `${event.clientX}px`;
    this.menu.style.top = `${event.clientY}px`;
    this.menu.hidden = false;
  }

  // The condition is read as OK is pressed, so that a mistake in it is told while it is being set.
  chosen(item) {
    this.menu.hidden = true;
    const line = this.menuLine;
    const current = this.editor.breakpoints().find(b => b.line === line);
    if (item === 'remove breakpoint') return this.editor.setBreakpoint(line, null);
    if (item === 'watch a register...') {
      const text = prompt('Stop the run when this register changes (1 to 99; again to stop watching it):', '');
      const reg = Number(String(text ?? '').trim().replace(/^#/, ''));
      if (Number.isInteger(reg) && reg >= 1 && reg <= 99) this.watch(reg, !this.watches.has(reg));
      return;
    }
    this.conditionDialog.open(line, current?.condition ?? '', text => {
      this.editor.setBreakpoint(line, text);
      this.editor.focus();
    });
  }
}
