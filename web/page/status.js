// The status line in the button strip, between "load" and "run": what runs and how to stop it;
// else where the debugger holds the run, or why it refused a move; else, while the editor is shown
// but keys go to the script, where to click to type; else the last error with its line until the
// script is edited; else how a main program that gave control back stands; else the finding of the
// cursor's line.
// A text wider than the strip is cut with "…" there and shown whole on hover.
const onLine = (line, text) => (line < 0 ? text : `line ${line + 1}: ${text}`);

export const KeysToScriptText = 'click into the text to type; keys go to the script';

export class StatusLine {
  constructor(element) {
    this.element = element;
    this.runningText = '';
    this.stoppedText = '';
    this.overText = '';
    this.keysToScript = false;
    this.errorText = '';
    this.findingText = '';
  }

  // Lines run: `what` names them ("@keypr", say); empty for the main program.
  running(what) {
    this.runningText = `running${what ? ` ${what}` : ''}: stop or Ctrl+C interrupts`;
    this.refresh();
  }

  runOver() {
    this.runningText = '';
    this.refresh();
  }

  // While the debugger holds the run; '' once the run goes on or is over.
  stopped(text) {
    this.stoppedText = text;
    this.refresh();
  }

  // How the main program stands once it gave control back with the screen shown; '' for nothing.
  over(text) {
    this.overText = text;
    this.refresh();
  }

  // Whether the editor is shown while the keys go to a key section of the script.
  keysGoToScript(yes) {
    this.keysToScript = yes;
    this.refresh();
  }

  // `line` is 0-based, -1 for an error that no script line raised.
  error(line, text) {
    this.errorText = onLine(line, text);
    this.refresh();
  }

  edited() {
    this.errorText = '';
    this.refresh();
  }

  // "run" starts the script again: the last run's error is over, as after an edit.
  runStarted() { this.edited(); }

  // The finding of the cursor's line (0-based); an empty `text` for none.
  finding(line, text) {
    this.findingText = text ? onLine(line, text) : '';
    this.refresh();
  }

  refresh() {
    const text = this.runningText || this.stoppedText || (this.keysToScript && KeysToScriptText) || this.errorText || this.overText || this.findingText;
    if (this.element.textContent !== text) this.element.textContent = text;
    if (this.element.title !== text) this.element.title = text;
  }
}
