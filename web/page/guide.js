// The language guide (docs/language.md, built into the page) in a panel over the page: F1 opens
// it, F1, Escape or its "close" button close it.
export class Guide {
  constructor(panel, core) {
    this.panel = panel;
    this.core = core;
    this.text = panel.querySelector('.text');
    panel.querySelector('button').addEventListener('click', () => this.close());
    panel.addEventListener('keydown', e => {
      if (e.key !== 'Escape' && e.key !== 'F1') return;
      e.preventDefault();
      e.stopPropagation();  // the page's own F1 would open it again
      this.close();
    });
  }

  get shown() { return !this.panel.hidden; }

  open() {
    if (!this.text.textContent) this.text.textContent = this.core.guide();
    this.before = document.activeElement;
    this.panel.hidden = false;
    this.text.focus();
  }

  close() {
    this.panel.hidden = true;
    // The keys go back where they went before: to the editor, or to the window.
    if (this.before && this.before !== document.body) this.before.focus();
    else this.text.blur();
  }
}
