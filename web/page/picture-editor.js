// The page's picture editor: a panel over the workbench for one BMP file that the script names, with
// the window's tools, palette, zoom, undo and redo, flips, turns and canvas size, the selection and
// its clipboard, and the question on closing with unsaved changes. The panel only turns pointer positions into
// pixels and shows what the core drew; every pixel, the tool and colour drawn with and the keys are the
// core's (graphics/PictureSession.h, graphics/PictureKeyList.h).
import { WorkFolder } from './core.js';

const Zooms = [1, 2, 4, 8, 16, 32];
const GridFrom = 4;
// A canvas larger than this many pixels is not made: the browser may refuse it; such zooms are
// not offered.
const MaxCanvasPixels = 1 << 24;
const CheckLight = '#ffffff', CheckDark = '#cccccc';
const hex = rgb => `#${rgb.toString(16).padStart(6, '0')}`;
const baseName = path => path.slice(path.lastIndexOf('/') + 1);
// The picture's name in the working folder, as the page's storage keeps it.
const inWorkFolder = path => (path.startsWith(`${WorkFolder}/`) ? path.slice(WorkFolder.length + 1) : path);

export class PictureEditor {
  // `pictures` are the core's calls (picture-core.js); `page` is { keep(name, bytes): the words on a
  // picture the browser could not keep ('' when kept), download(name, bytes), saved(), say(text) }.
  constructor(panel, pictures, page) {
    this.panel = panel;
    this.pictures = pictures;
    this.page = page;
    this.part = name => panel.querySelector(`[name=${name}]`);
    this.canvas = panel.querySelector('canvas');
    this.context = this.canvas.getContext('2d');
    this.zoom = 1;
    this.fit = true;
    // What was copied, kept here too: the system clipboard takes images only where the browser allows.
    this.clipboard = null;
    this.wire();
  }

  get shown() { return !this.panel.hidden; }

  // A press of the pointer is under way.
  get stroking() { return this.pictures.pressed(); }

  // Opens the picture named at `column` of the script line `line`; false when none is named there.
  openAt(line, column) {
    const file = this.pictures.at(line, column);
    if (!file) return false;
    this.open(file);
    return true;
  }

  // The file as a run finds it; a file that is not there offers a new picture.
  open(file) {
    const opened = this.pictures.open(file);
    if (opened === 'missing') return this.offerNew(file);
    if (opened !== 'opened') return this.page.say(opened);
    this.begin();
  }

  offerNew(file) {
    this.file = file;
    for (const side of ['width', 'height']) this.part(side).value = '32';
    this.part('ask').textContent = `${file} does not exist: make a new picture?`;
    this.part('made').textContent = '';
    this.panel.querySelector('.caption').textContent = 'new picture';
    this.showPart('new');
    this.part('width').focus();
  }

  // The core holds the largest size; the fields hold whole numbers from 1.
  make() {
    const sides = [this.part('width'), this.part('height')];
    const wrong = sides.find(side => !side.checkValidity() || side.value === '');
    if (wrong) return void (this.part('made').textContent = `${wrong.name}: ${wrong.validationMessage || 'a whole number from 1'}`);
    const refused = this.pictures.make(this.file, ...sides.map(side => side.valueAsNumber));
    if (refused) this.part('made').textContent = refused;
    else this.begin();
  }

  begin() {
    this.hovered = null;
    this.showPart('editing');
    this.showTool();
    this.setColour(0);
    this.setZoom(0);
    this.panel.querySelector('.swatches').replaceChildren();
    this.changed();
    this.say('');
    this.panel.focus();
  }

  showPart(name) {
    this.panel.hidden = false;
    this.panel.querySelector('.new').hidden = name !== 'new';
    this.panel.querySelector('.editing').hidden = name !== 'editing';
  }

  // Unsaved changes are first asked about: save, discard or cancel.
  close() {
    if (!this.panel.querySelector('.editing').hidden && this.pictures.unsaved()) return this.ask('closing');
    this.leave();
  }

  leave() {
    this.ask('');
    this.panel.hidden = true;
    this.page.closed?.();
  }

  // The small question over the panel ('resize', 'closing'), or none ('').
  ask(name) {
    for (const question of this.panel.querySelectorAll('.question')) question.hidden = !question.classList.contains(name);
    if (name === 'closing') this.part('unsaved').textContent = `The picture ${this.pictures.path()} has changes that are not saved.`;
    if (name) this.panel.querySelector(`.question.${name} button`).focus();
  }

  get asked() { return [...this.panel.querySelectorAll('.question')].find(question => !question.hidden); }

  async saveAndLeave() {
    this.ask('');
    await this.save();
    this.leave();
  }

  transform(name) {
    if (this.pictures.transform(name)) this.changed();
  }

  askSize() {
    this.part('sizeWidth').value = String(this.pictures.width());
    this.part('sizeHeight').value = String(this.pictures.height());
    this.part('sized').textContent = '';
    this.ask('resize');
    this.part('sizeWidth').select();
  }

  // The core holds the largest size; the fields hold whole numbers from 1.
  resize() {
    const sides = [this.part('sizeWidth'), this.part('sizeHeight')];
    const wrong = sides.find(side => !side.checkValidity() || side.value === '');
    if (wrong) return void (this.part('sized').textContent = `${wrong.parentElement.textContent.trim()}: ${wrong.validationMessage || 'a whole number from 1'}`);
    const done = this.pictures.resize(...sides.map(side => side.valueAsNumber));
    if (done !== 'resized' && done !== 'same') return void (this.part('sized').textContent = done);
    this.ask('');
    this.panel.focus();
    if (done === 'resized') this.changed();
  }

  wire() {
    for (const tool of this.pictures.tools()) {
      const b = document.createElement('button');
      b.textContent = b.value = tool;
      b.name = 'tool';
      b.addEventListener('click', () => this.setTool(tool));
      this.part('tools').append(b);
    }
    for (const name of this.pictures.transforms()) {
      const b = document.createElement('button');
      b.textContent = b.value = name;
      b.name = 'transform';
      b.addEventListener('click', () => this.transform(name));
      this.part('transforms').append(b);
    }
    const zoom = this.part('zoom');
    zoom.add(new Option('fit', '0'));
    for (const z of Zooms) zoom.add(new Option(`${z}x`, String(z)));
    zoom.addEventListener('change', () => this.setZoom(Number(zoom.value)));
    const act = { undo: () => this.undo(), redo: () => this.redo(), save: () => this.save(), download: () => this.download(),
      close: () => this.close(), make: () => this.make(), cancel: () => this.close(), canvasSize: () => this.askSize(),
      sizeOk: () => this.resize(), sizeCancel: () => this.ask(''), closeSave: () => this.saveAndLeave(),
      closeDiscard: () => this.leave(), closeCancel: () => this.ask(''), copy: () => this.copy(), cut: () => this.cut(),
      paste: () => this.paste(), erase: () => this.erase() };
    // What a button began, for whoever waits on it (the clipboard's work takes its time).
    for (const [name, what] of Object.entries(act)) this.part(name).addEventListener('click', () => { this.pending = what(); });
    this.part('colour').addEventListener('input', e => this.setColour(parseInt(e.target.value.slice(1), 16)));
    this.panel.addEventListener('keydown', e => this.key(e));
    this.canvas.addEventListener('pointerdown', e => this.down(e));
    this.canvas.addEventListener('pointermove', e => this.moved(e));
    this.canvas.addEventListener('pointerup', e => this.up(e));
    this.canvas.addEventListener('pointerleave', () => this.hover(null));
    addEventListener('resize', () => { if (this.shown && this.fit) this.setZoom(0); });
  }

  setTool(tool) {
    this.pictures.chooseTool(tool);
    this.showTool();
    this.paint();
  }

  showTool() {
    const tool = this.pictures.tool();
    for (const b of this.panel.querySelectorAll('[name=tool]')) b.setAttribute('aria-pressed', String(b.value === tool));
  }

  setColour(rgb) {
    this.pictures.chooseColour(rgb);
    this.part('colour').value = hex(this.pictures.colour());
  }

  // 0 fits the picture to the view; 1 to 32 is a fixed zoom, as large as a canvas may be.
  setZoom(zoom) {
    const w = this.pictures.width(), h = this.pictures.height();
    const most = Zooms.filter(z => w * h * z * z <= MaxCanvasPixels).pop() || 1;
    this.fit = zoom === 0;
    const view = this.panel.querySelector('.view');
    const room = Math.floor(Math.min(view.clientWidth / w, view.clientHeight / h));
    this.zoom = Math.min(most, Math.max(1, this.fit ? room : zoom));
    for (const option of this.part('zoom').options) option.disabled = Number(option.value) > most;
    this.part('zoom').value = this.fit ? '0' : String(this.zoom);
    this.paint();
    this.hover(this.hovered);
  }

  // The checkerboard, the picture over it with the key colour left out, and the grid from 4x up.
  paint() {
    const w = this.pictures.width(), h = this.pictures.height(), z = this.zoom;
    if (this.canvas.width !== w * z || this.canvas.height !== h * z) {
      this.canvas.width = w * z;
      this.canvas.height = h * z;
    }
    const c = this.context;
    c.imageSmoothingEnabled = false;
    c.fillStyle = this.checkerboard(Math.max(4, Math.floor(z / 2)));
    c.fillRect(0, 0, w * z, h * z);
    const picture = new OffscreenCanvas(w, h);
    picture.getContext('2d').putImageData(new ImageData(this.pictures.rgba(), w, h), 0, 0);
    c.drawImage(picture, 0, 0, w * z, h * z);
    if (z >= GridFrom) {
      c.strokeStyle = 'rgba(128, 128, 128, 0.375)';
      c.beginPath();
      for (let x = 0; x <= w; ++x) c.rect(x * z, 0, 0, h * z);
      for (let y = 0; y <= h; ++y) c.rect(0, y * z, w * z, 0);
      c.stroke();
    }
    this.paintSelection();
  }

  // Black dashes over white, seen on any colour.
  paintSelection() {
    const a = this.pictures.selection(), z = this.zoom, c = this.context;
    if (!a.w) return;
    c.save();
    c.lineWidth = 1;
    for (const [colour, dash] of [['#fff', []], ['#000', [4, 4]]]) {
      c.strokeStyle = colour;
      c.setLineDash(dash);
      c.strokeRect(a.x * z + 0.5, a.y * z + 0.5, a.w * z - 1, a.h * z - 1);
    }
    c.restore();
  }

  checkerboard(side) {
    const tile = new OffscreenCanvas(side * 2, side * 2), t = tile.getContext('2d');
    t.fillStyle = CheckLight;
    t.fillRect(0, 0, side * 2, side * 2);
    t.fillStyle = CheckDark;
    t.fillRect(side, 0, side, side);
    t.fillRect(0, side, side, side);
    return this.context.createPattern(tile, 'repeat');
  }

  // The picture pixel under the pointer, possibly outside the picture.
  pixelAt(e) {
    const r = this.canvas.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left) / this.zoom), y: Math.floor((e.clientY - r.top) / this.zoom) };
  }

  down(e) {
    if (e.button !== 0 || this.stroking || this.asked) return;
    const { x, y } = this.pixelAt(e);
    this.pictures.chooseFilled(this.part('filled').checked);
    if (this.pictures.down(x, y)) return this.setColour(this.pictures.colour());
    if (!this.stroking) return;
    this.canvas.setPointerCapture(e.pointerId);
    this.paint();
  }

  // The pixel under the pointer outlined, its position and colour in the status line; null when
  // the pointer is over none.
  hover(at) {
    this.hovered = at;
    const said = at ? this.pictures.pointer(at.x, at.y) : '';
    const box = this.panel.querySelector('.hovered'), z = this.zoom;
    box.hidden = !said;
    this.say(said);
    if (!said) return;
    Object.assign(box.style, { left: `${this.canvas.offsetLeft + at.x * z - 1}px`, top: `${this.canvas.offsetTop + at.y * z - 1}px`,
      width: `${z + 2}px`, height: `${z + 2}px` });
  }

  moved(e) {
    const { x, y } = this.pixelAt(e);
    this.hover({ x, y });
    if (!this.stroking) return;
    this.pictures.move(x, y);
    this.paint();
  }

  // A selection drawn changes no pixel but is shown.
  up(e) {
    if (e.button !== 0 || !this.stroking) return;
    if (this.pictures.up()) this.changed();
    else this.paint();
  }

  // Undo and redo end a stroke under way first, as its release would.
  undo() {
    if (this.pictures.undo()) this.changed();
  }

  redo() {
    if (this.pictures.redo()) this.changed();
  }

  // The selected pixels into the panel's clipboard and, as a PNG image, the system's where allowed.
  async copy() {
    const part = this.pictures.selected();
    if (!part) return;
    this.clipboard = part;
    this.clipboardShared = false;
    try {
      const image = new OffscreenCanvas(part.w, part.h);
      image.getContext('2d').putImageData(new ImageData(part.rgba, part.w, part.h), 0, 0);
      const png = await image.convertToBlob({ type: 'image/png' });
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]);
      this.clipboardShared = true;
    } catch {
      // The browser keeps its clipboard to itself: the panel's own serves.
    }
  }

  async cut() {
    await this.copy();
    this.erase();
  }

  erase() {
    if (this.pictures.eraseSelection()) this.changed();
  }

  // From the system clipboard where the browser allows and the panel's copy did not stay in the
  // panel, else from the panel's own; it floats at the selection's corner, selected.
  async paste() {
    const part = (this.clipboard && !this.clipboardShared ? null : await this.systemImage()) || this.clipboard;
    if (!part) return this.say(this.pictures.noPasteText());
    const refused = this.pictures.paste(part.rgba, part.w, part.h);
    if (refused) return this.say(refused);
    this.showTool();
    this.changed();
  }

  async systemImage() {
    try {
      for (const item of await navigator.clipboard.read()) {
        const type = item.types.find(t => t.startsWith('image/'));
        if (!type) continue;
        const bitmap = await createImageBitmap(await item.getType(type));
        const image = new OffscreenCanvas(bitmap.width, bitmap.height), c = image.getContext('2d');
        c.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, h: bitmap.height, rgba: c.getImageData(0, 0, bitmap.width, bitmap.height).data };
      }
    } catch {
      // No permission, or no image there.
    }
    return null;
  }

  // After a change: the picture, new colours at the palette's end (the swatches shown keep their
  // places), the caption.
  changed() {
    this.setZoom(this.fit ? 0 : this.zoom);  // a turn or a new canvas size changes the picture's size
    const swatches = this.panel.querySelector('.swatches');
    swatches.append(...this.pictures.palette().slice(swatches.children.length).map(rgb => {
      const b = document.createElement('button');
      b.style.background = b.title = hex(rgb);
      b.addEventListener('click', () => this.setColour(rgb));
      return b;
    }));
    this.caption();
  }

  caption() {
    this.panel.querySelector('.caption').textContent = `${this.pictures.unsaved() ? '*' : ''}${this.pictures.path()} - picture editor`;
  }

  // Into the working folder, where the page's scripts find their pictures, and the browser's storage.
  async save() {
    const name = inWorkFolder(this.pictures.path()), bytes = this.pictures.encode();
    this.pictures.saved();
    this.caption();
    const lost = await this.page.keep(name, bytes);
    this.say(`${this.pictures.savedText(baseName(name))}${lost}`);
    this.page.saved();
  }

  download() {
    const name = baseName(this.pictures.path());
    this.page.download(name, this.pictures.encode());
    this.say(`downloaded ${name}`);
  }

  key(e) {
    e.stopPropagation();
    const question = this.asked;
    if (question) {
      if (e.key === 'Escape') this.ask('');
      else if (e.key === 'Enter' && e.target.tagName === 'INPUT') this.resize();
      return;
    }
    // Asked for a new picture's size, only closing and making it are offered.
    const action = this.pictures.keyAction(e), asking = !this.panel.querySelector('.new').hidden;
    if (asking && e.key === 'Enter') return this.make();
    if (!action || (asking && action !== 'close')) return;
    e.preventDefault();
    this[action]();
  }

  say(text) {
    this.panel.querySelector('.status').textContent = text;
  }
}
