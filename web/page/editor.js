// The editor: a plain text area, its text handed to the core only when it has changed, and the
// script line that failed or was interrupted shown in it.
const LineBreak = /[\n\u2028\u2029]/;

export class Editor {
  constructor(area, onEdit) {
    this.area = area;
    this.changed = true;
    area.addEventListener('input', () => {
      this.changed = true;
      onEdit();
    });
    this.onEdit = onEdit;
    this.replaced = null;  // the last replacement: { old, text }
    this.undone = null;    // the replacement that Ctrl+Z took back
    area.addEventListener('keydown', e => this.undoKey(e));
  }

  text() { return this.area.value; }

  // The text for the core; it is current until the next edit.
  take() {
    this.changed = false;
    return this.area.value;
  }

  replace(text, edited = true) {
    this.area.value = text;
    this.area.setSelectionRange(0, 0);
    this.area.scrollTop = 0;
    this.changed = true;
    if (edited) this.onEdit();
  }

  // The whole text replaced as one step of the editor's undo: Ctrl+Z brings the old text back and
  // Ctrl+Y (or Ctrl+Shift+Z) the new one, while the editor holds the text that the step left. The
  // browser's own undo would need the text typed in through its editing commands, which takes
  // seconds for a few thousand lines.
  replaceUndoably(text) {
    const old = this.area.value;
    this.replace(text);
    this.replaced = { old, text };
    this.undone = null;
  }

  // Ctrl+Z or Ctrl+Y on the step of the last replacement; other keys go to the browser.
  undoKey(e) {
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const key = e.key.toLowerCase();
    const undo = key === 'z' && !e.shiftKey, redo = key === 'y' || (key === 'z' && e.shiftKey);
    const step = undo ? this.replaced : redo ? this.undone : null;
    if (!step || this.area.value !== (undo ? step.text : step.old)) return;
    e.preventDefault();
    this.replace(undo ? step.old : step.text);
    [this.replaced, this.undone] = undo ? [null, step] : [step, null];
  }

  // The line that holds the cursor, and the cursor's place in it.
  cursorLine() {
    const text = this.area.value, at = this.area.selectionStart;
    let start = at, end = at;
    while (start > 0 && !LineBreak.test(text[start - 1])) --start;
    while (end < text.length && !LineBreak.test(text[end])) ++end;
    return { text: text.slice(start, end), column: at - start };
  }

  hasFocus() { return document.activeElement === this.area && !this.area.hidden; }

  // While the script runs the screen shows; the window itself holds the keyboard.
  hide() {
    if (document.activeElement === this.area) this.area.blur();
    this.area.hidden = true;
  }

  show() { this.area.hidden = false; }

  // The cursor to the start of script line `line` (0-based), the line selected with `select`; the
  // keyboard focus does not move.
  showLine(line, select) {
    const text = this.area.value;
    let start = 0;
    for (let i = 0; i < line && start < text.length; ++start)
      if (LineBreak.test(text[start])) ++i;
    let end = start;
    while (end < text.length && !LineBreak.test(text[end])) ++end;
    this.area.setSelectionRange(start, select ? end : start);
    const lineHeight = parseFloat(getComputedStyle(this.area).lineHeight) || 15;
    this.area.scrollTop = Math.max(0, line * lineHeight - this.area.clientHeight / 2);
  }
}
