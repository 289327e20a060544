// The window on the page: the screen's canvas at the script's size, the editor over it, the strip
// below, all scaled as one to fit the page with crisp pixels.
const StripHeight = 30;

export class Screen {
  constructor(form, canvas, editor) {
    this.form = form;
    this.canvas = canvas;
    this.editor = editor;
    this.context = canvas.getContext('2d', { alpha: false });
    this.context.imageSmoothingEnabled = false;
    this.context.fillStyle = '#fff';
    this.context.fillRect(0, 0, canvas.width, canvas.height);
    this.scale = 1;
    addEventListener('resize', () => this.fit());
    this.fit();
  }

  paint(rgba, w, h) {
    if (this.canvas.width !== w || this.canvas.height !== h) this.resize(w, h);
    this.context.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
  }

  // "tela": the screen becomes w by h and the window's client area w by h + 30.
  resize(w, h) {
    const old = this.context.getImageData(0, 0, this.canvas.width, this.canvas.height);
    this.canvas.width = w;
    this.canvas.height = h;
    this.context.fillStyle = '#fff';
    this.context.fillRect(0, 0, w, h);
    this.context.putImageData(old, 0, 0);
    this.form.style.width = `${w}px`;
    this.form.style.height = `${h + StripHeight}px`;
    this.editor.style.width = `${w}px`;
    this.editor.style.height = `${h}px`;
    this.fit();
  }

  // The largest scale at which the whole window fits, in whole steps from 1 up so that every
  // screen pixel is the same number of page pixels; below 1 when the page is smaller.
  fit() {
    const stage = this.form.parentElement;
    const w = this.canvas.width, h = this.canvas.height + StripHeight;
    const room = Math.min(stage.clientWidth / w, stage.clientHeight / h);
    this.scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.1);
    this.form.style.transform = `scale(${this.scale})`;
    this.form.style.left = `${Math.max(0, (stage.clientWidth - w * this.scale) / 2)}px`;
  }

  // The screen pixel under a pointer position, cut down, never rounded.
  pixelAt(e) {
    const r = this.canvas.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - r.left) * this.canvas.width / r.width),
      y: Math.floor((e.clientY - r.top) * this.canvas.height / r.height),
    };
  }

  // The screen as it is shown: its size and its RGBA bytes in base64 (for the tests).
  shown() {
    const bytes = this.context.getImageData(0, 0, this.canvas.width, this.canvas.height).data;
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: this.canvas.width, height: this.canvas.height, rgba: btoa(s) };
  }
}
