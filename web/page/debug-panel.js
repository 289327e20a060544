// The debug panel at the right of the screen while the debugger holds a run: where it stopped, the
// stopped line among its neighbours, the watched registers (each with a button that stops watching
// it), the registers in use (those the script names and those the last move changed first and
// highlighted, each with a box to watch it; hex and colour on request), the hooks, timer and buffer
// mode, the picture slots and on request the back buffer, and a button per move. While a run with
// watches goes on, it shows the watches alone. It shows what the core says and passes its buttons
// on; it decides nothing.
const Thumb = 28;

export const MoveButtons = [
  ['continue', 'F5'], ['step', 'F10'], ['frame', 'F11'], ['step back', 'Shift+F10'],
  ['frame back', 'Shift+F11'], ['to cursor', 'Ctrl+F10'], ['stop', 'Ctrl+C'],
];

const make = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};

// A picture ({ width, height, rgba }) drawn into `canvas`, scaled to fit w by h.
function draw(canvas, picture, w, h) {
  const scale = picture.width ? Math.min(w / picture.width, h / picture.height, 1) : 1;
  canvas.width = Math.max(1, Math.round(picture.width * scale));
  canvas.height = Math.max(1, Math.round(picture.height * scale));
  if (!picture.width) return;
  const full = make('canvas', { width: picture.width, height: picture.height });
  full.getContext('2d').putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
  const context = canvas.getContext('2d');
  context.imageSmoothingEnabled = false;
  context.drawImage(full, 0, 0, canvas.width, canvas.height);
}

export class DebugPanel {
  // `element` holds the panel; `picture(slot)` gives a slot's picture (0: the back buffer);
  // `on` = { move(name), script(), lineChosen(line), watch(reg, on) }.
  constructor(element, picture, on) {
    this.element = element;
    this.picture = picture;
    this.where = make('div', { className: 'where' });
    this.watches = make('div', { className: 'watches' });
    this.lines = make('ol', { className: 'lines' });
    this.registers = make('table', { className: 'registers' });
    this.slots = make('div', { className: 'slots' });
    this.back = make('canvas', { className: 'back' });
    this.state = make('div', { className: 'state' });
    this.tabs = make('div', { className: 'tabs' });
    const tabs = this.tabs;
    this.pages = { registers: this.registers, slots: this.slots, 'back buffer': this.back };
    for (const name of Object.keys(this.pages)) {
      const tab = make('button', { type: 'button', textContent: name, name });
      tab.addEventListener('click', () => this.turnTo(name));
      tabs.append(tab);
    }
    this.hex = make('input', { type: 'checkbox', name: 'hex' });
    this.hex.addEventListener('change', () => this.registers.classList.toggle('hex', this.hex.checked));
    tabs.append(make('label', { className: 'hex', title: 'each register\'s value in hexadecimal, and as a colour' },
      this.hex, 'hex, colour'));
    const moves = make('div', { className: 'moves' });
    this.moves = moves;
    for (const [name, key] of [...MoveButtons, ['script', '']]) {
      const b = make('button', { type: 'button', textContent: name, name, title: key || 'the script over the screen, or the screen again' });
      b.addEventListener('mousedown', e => e.preventDefault());
      b.addEventListener('click', () => (name === 'script' ? on.script() : on.move(name)));
      moves.append(b);
    }
    this.lines.addEventListener('click', e => {
      const item = e.target.closest('li');
      if (item) on.lineChosen(Number(item.dataset.line));
    });
    this.registers.addEventListener('change', e => on.watch(Number(e.target.dataset.reg), e.target.checked));
    this.watches.addEventListener('click', e => {
      const reg = Number(e.target.closest('button')?.dataset.reg);
      if (reg) on.watch(reg, false);
    });
    this.slotCanvases = Array.from({ length: 20 }, (_, i) => {
      const c = make('canvas', { title: `slot ${i + 1}`, width: Thumb, height: Thumb });
      this.slots.append(make('span', { className: 'slot' }, c));
      return c;
    });
    this.stopParts = [this.lines, tabs, this.registers, this.slots, this.back, this.state, moves];
    element.append(this.where, this.watches, ...this.stopParts);
    this.turnTo('registers');
    this.showWatches([]);
  }

  get shown() { return !this.element.hidden; }

  turnTo(name) {
    this.page = name;
    for (const [n, e] of Object.entries(this.pages)) e.hidden = n !== name;
    for (const tab of this.element.querySelectorAll('.tabs button')) tab.classList.toggle('on', tab.name === name);
    if (name === 'back buffer') draw(this.back, this.picture(0), 300, 240);
  }

  // The watched registers, each with a button that stops watching it; nothing when none is.
  showWatches(regs) {
    for (const box of this.registers.querySelectorAll('input')) box.checked = regs.includes(Number(box.dataset.reg));
    // Built again only when they change: a button replaced under the pointer would lose its click.
    const shown = regs.join();
    if (shown === this.watchesShown) return;
    this.watchesShown = shown;
    this.watches.hidden = regs.length === 0;
    this.watches.replaceChildren(make('span', { textContent: 'watching:' }), ...regs.map(reg => {
      const b = make('button', { type: 'button', textContent: `#${reg} \u2715`, title: `stop watching #${reg}` });
      b.dataset.reg = reg;
      b.addEventListener('mousedown', e => e.preventDefault());
      return b;
    }));
  }

  // While a run with watches goes on: the watches alone, which may be taken away there.
  showRunning(regs) {
    this.element.hidden = false;
    this.where.textContent = '';
    for (const e of this.stopParts) e.hidden = true;
    this.showWatches(regs);
  }

  // `view` as the core gives it (debug-core.js); `regs` the watched registers.
  show(view, regs) {
    this.element.hidden = false;
    for (const e of [this.lines, this.tabs, this.state, this.moves]) e.hidden = false;
    this.showWatches(regs);
    this.where.textContent = view.where;
    this.lines.replaceChildren(...view.lines.map(l => make('li', {
      className: l.line === view.line ? 'here' : '', title: 'put the cursor on this line, for "to cursor"',
    }, `${l.line === view.line ? '\u25B6' : ' '} ${l.line + 1}  ${l.text}`)));
    view.lines.forEach((l, i) => { this.lines.children[i].dataset.line = l.line; });
    const head = make('tr', {}, ...['#', 'name', 'value', 'hex', '', 'watch'].map((t, i) =>
      make('th', { textContent: t, className: i === 3 || i === 4 ? 'hexcol' : '' })));
    this.registers.replaceChildren(head, ...view.registers.map(r => {
      const watch = make('input', { type: 'checkbox', checked: r.watched, title: `stop when #${r.reg} changes` });
      watch.dataset.reg = r.reg;
      const swatch = make('td', { className: 'swatch hexcol' });
      swatch.style.background = r.swatch;
      return make('tr', { className: r.changed ? 'changed' : '' }, make('td', { textContent: `#${r.reg}` }),
        make('td', { textContent: r.name }), make('td', { textContent: r.decimal }), make('td', { textContent: r.hex, className: 'hexcol' }),
        swatch, make('td', {}, watch));
    }));
    this.state.textContent = view.state;
    this.slotCanvases.forEach((c, i) => draw(c, this.picture(i + 1), Thumb - 2, Thumb - 2));
    this.turnTo(this.page);
  }

  close() { this.element.hidden = true; }
}
