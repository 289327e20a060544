// The editor's check on the page: the script is checked once typing pauses, its findings are
// underlined, and the finding of the line that holds the cursor goes to the status line (the one
// under the cursor, else the line's first). Scripts too long to check without holding up the
// typing are left unchecked.
const PauseMs = 250;
// The check runs on the page's thread: a longer script (some 8,000 lines, 0.1 s to check) is not
// checked, so that typing in it never stalls.
const MaxCheckedLength = 100000;

export class Findings {
  // `show(line, text)` gets the cursor line's finding, '' for none.
  // A running script's time is its own: `isBusy()` holds the check back until the run is over.
  constructor(core, editor, show, isBusy) {
    this.core = core;
    this.isBusy = isBusy;
    this.editor = editor;
    this.show = show;
    this.found = [];
    this.waiting = 0;
  }

  // After an edit: the check runs once the typing pauses.
  later() {
    clearTimeout(this.waiting);
    this.waiting = setTimeout(() => this.checkNow(), PauseMs);
  }

  checkNow() {
    if (this.isBusy()) return this.later();
    clearTimeout(this.waiting);
    const text = this.editor.text();
    this.found = text.length <= MaxCheckedLength ? this.core.check(text) : [];
    this.editor.underline(this.found);
    this.showCursor();
  }

  showCursor() {
    if (!this.found.length) return this.show(-1, '');
    const { line, column } = this.editor.cursor();
    const onLine = this.found.filter(f => f.line === line);
    const under = onLine.find(f => column >= f.start && column <= f.start + f.length);
    this.show(line, (under || onLine[0])?.text || '');
  }
}
