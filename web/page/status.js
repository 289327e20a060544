// The status line in the button strip, between "load" and "run". It only shows the text that the
// core's status line rules give, and tells them what happened.
// A text wider than the strip is cut with "…" there and shown whole on hover.
export class StatusLine {
  constructor(element, rules) {
    this.element = element;
    this.rules = rules;
  }

  // Lines run: the sections of `bits` (SectionBits), then a halted main program when its bit is
  // among them; the main program when no section is.
  running(bits) { this.tell(() => this.rules.running(bits)); }

  runOver() { this.tell(() => this.rules.linesOver()); }

  // While the debugger holds the run; '' once the run goes on or is over.
  stopped(text) { this.tell(() => this.rules.stopped(text)); }

  // How the main program stands once it gave control back with the screen shown.
  over(text) { this.tell(() => this.rules.mainOver(text)); }

  backToEditor() { this.tell(() => this.rules.runOver()); }

  // Whether the editor is shown while the keys go to a key section of the script.
  keysGoToScript(yes) { this.tell(() => this.rules.focus(yes, yes)); }

  // `line` is 0-based, -1 for an error that no script line raised.
  error(line, text) { this.tell(() => this.rules.error(line, text)); }

  edited() { this.tell(() => this.rules.edited()); }

  // "run" starts the script again: the last run's error is over, as after an edit.
  runStarted() { this.edited(); }

  // The finding of the cursor's line (0-based); an empty `text` for none.
  finding(line, text) { this.tell(() => this.rules.finding(line, text)); }

  tell(happened) {
    happened();
    const text = this.rules.text();
    if (this.element.textContent !== text) this.element.textContent = text;
    if (this.element.title !== text) this.element.title = text;
  }
}
