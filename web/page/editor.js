// The editor: the code editor (codemirror.js, built from web/editor) in the box #Fonte, its text
// handed to the core only when it has changed, the findings underlined, and the script line that
// failed or was interrupted shown in it. Its text is the script, line breaks as '\n'.
import { createCodeEditor } from './codemirror.js';

export class Editor {
  // `onEdit()` after each change of the text; `onCursor()` after each move of the cursor.
  constructor(box, core, { onEdit, onCursor, hoverAllowed }) {
    this.area = box;
    this.changed = true;
    this.onEdit = onEdit;
    this.code = createCodeEditor({
      parent: box,
      colourLine: text => core.colourLine(text),
      hoverAt: (text, column) => (hoverAllowed() ? core.hoverAt(text, column) : null),
      onChange: () => {
        this.changed = true;
        onEdit();
      },
      onCursor: () => onCursor(),
      // The debugger (debugger.js) sets these once it is made.
      onBreakpoints: () => this.onBreakpoints?.(),
      onBreakpointMenu: (line, event) => this.onBreakpointMenu?.(line, event),
      breakpointTip: condition => core.debug.breakpointTip(condition),
    });
    this.view = this.code.view;
  }

  text() { return this.view.state.doc.toString(); }

  // [{ line (from 0), condition }]; they ride on their lines and are never part of the text.
  breakpoints() { return this.code.breakpoints(); }

  // `condition` '' for a breakpoint that always stops, null for none.
  setBreakpoint(line, condition) { this.code.setBreakpoint(line, condition); }

  setBreakpoints(list) { this.code.setBreakpoints(list); }

  // The text for the core; it is current until the next edit.
  take() {
    this.changed = false;
    return this.text();
  }

  // The whole text replaced, with a new undo history.
  replace(text, edited = true) {
    this.code.setText(text, false);
    this.changed = true;
    if (edited) this.onEdit();
  }

  // The whole text replaced as one step of the undo history: Ctrl+Z brings the old text back and
  // Ctrl+Y (or Ctrl+Shift+Z) the new one.
  replaceUndoably(text) {
    this.code.setText(text, true);
    this.changed = true;
  }

  // The line that holds the cursor, and the cursor's place in it.
  cursorLine() {
    const at = this.view.state.selection.main.head, line = this.view.state.doc.lineAt(at);
    return { text: line.text, column: at - line.from };
  }

  hasFocus() { return this.view.hasFocus && !this.area.hidden; }

  // While the script runs the screen shows; the window itself holds the keyboard.
  hide() {
    if (this.view.hasFocus) this.view.contentDOM.blur();
    this.area.hidden = true;
  }

  show() {
    this.area.hidden = false;
    this.view.requestMeasure();
  }

  focus() { this.view.focus(); }

  // The cursor's line (0-based) and its column in the line's characters.
  cursor() {
    const at = this.view.state.selection.main.head, line = this.view.state.doc.lineAt(at);
    return { line: line.number - 1, column: at - line.from };
  }

  // The cursor to the start of script line `line` (0-based), the line selected with `select`; the
  // keyboard focus does not move.
  showLine(line, select) {
    const doc = this.view.state.doc, l = doc.line(Math.min(Math.max(line + 1, 1), doc.lines));
    this.view.dispatch({ selection: { anchor: l.from, head: select ? l.to : l.from }, scrollIntoView: true });
  }

  // The line where the debugger stopped the run marked, the cursor at its start and the line in the
  // middle of the view; -1 takes the mark away.
  markStopLine(line) { this.code.markStopLine(line); }

  // The findings underlined: [{ line, start, length }], start and length in the line's characters
  // as the script file holds them (one for each code point).
  underline(found) {
    const doc = this.view.state.doc;
    const ranges = found.filter(f => f.line < doc.lines).map(f => {
      const l = doc.line(f.line + 1);
      const at = n => l.from + unitsOf(l.text, n);
      return { from: at(f.start), to: at(f.start + Math.max(f.length, 1)) };
    });
    this.code.setUnderlines(ranges);
  }
}

// The UTF-16 units of the first n code points of `text` (all of it when shorter).
function unitsOf(text, n) {
  let units = 0;
  for (const c of text) {
    if (n-- <= 0) break;
    units += c.length;
  }
  return units;
}
