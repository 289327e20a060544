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

  // The whole text replaced as one step of the editor's undo: Ctrl+Z brings the old text back. The
  // browser keeps its undo only for edits made through its editing commands, on a shown editor
  // that has the focus; the focus goes back where it was.
  replaceUndoably(text) {
    const area = this.area, hidden = area.hidden, focused = document.activeElement;
    area.hidden = false;
    area.focus();
    area.select();
    const done = text ? document.execCommand('insertText', false, text) : document.execCommand('delete');
    if (!done || area.value !== text) area.value = text;
    area.setSelectionRange(0, 0);
    area.scrollTop = 0;
    if (focused !== area) area.blur();
    if (focused && focused !== area && focused !== document.body) focused.focus();
    area.hidden = hidden;
    this.changed = true;
    this.onEdit();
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
