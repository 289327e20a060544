// The dialog that sets a breakpoint's condition: the field, and the reason beside it when the core
// cannot read the condition; it stays open until the condition reads or the dialog is cancelled.
const make = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};

export class ConditionDialog {
  // `check(text)` gives the reason that `text` is no condition, or ''; `prompt(line)` what the
  // dialog asks for a line.
  constructor(check, prompt) {
    this.check = check;
    this.prompt = prompt;
    this.ask = make('label', { htmlFor: 'ConditionField' });
    this.field = make('input', { id: 'ConditionField', type: 'text', spellcheck: false, autocomplete: 'off' });
    this.reason = make('div', { className: 'reason', hidden: true, role: 'alert' });
    const ok = make('button', { type: 'submit', name: 'ok', textContent: 'OK' });
    const cancel = make('button', { type: 'button', name: 'cancel', textContent: 'Cancel' });
    this.element = make('form', { id: 'ConditionDialog', hidden: true }, this.ask, this.field, this.reason,
      make('div', { className: 'buttons' }, ok, cancel));
    this.element.setAttribute('role', 'dialog');
    this.element.addEventListener('submit', e => {
      e.preventDefault();
      this.accept();
    });
    cancel.addEventListener('click', () => this.close());
    this.field.addEventListener('input', () => { this.reason.hidden = true; });
    this.element.addEventListener('keydown', e => {
      if (e.key === 'Escape') this.close();
      e.stopPropagation();  // the keys are the field's, not the script's or the debugger's
    });
    document.body.append(this.element);
  }

  get shown() { return !this.element.hidden; }

  // Asks for the condition of line `line` (from 0); `done(text)` when OK finds it readable.
  open(line, condition, done) {
    this.done = done;
    this.ask.textContent = this.prompt(line);
    this.field.value = condition;
    this.reason.hidden = true;
    this.element.hidden = false;
    this.field.focus();
    this.field.select();
  }

  accept() {
    const why = this.check(this.field.value);
    if (why) {
      this.reason.textContent = why;
      this.reason.hidden = false;
      this.field.focus();
      return;
    }
    this.close();
    this.done(this.field.value.trim());
  }

  close() { this.element.hidden = true; }
}
