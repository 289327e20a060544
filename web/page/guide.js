// The language guide (docs/language.md, built into the page) in a panel over the page, rendered from
// its Markdown by marked: F1 opens it, F1, Escape or its "close" button close it. A link to a
// chapter scrolls to it, a link to an example script opens the script in the editor, "back" (or
// Alt+Left, or Backspace) returns to where the last link was followed from, and every other link is
// plain text. The anchors and the links read as the window reads them (the core's rule).
import { Marked } from './markdown.js';
import { GuideLink } from './core.js';

const escaped = text => text.replace(/[&<>"']/g, c => `&#${c.charCodeAt(0)};`);

export class Guide {
  // `examples()` names the example scripts that the page holds; `openExample(name)` opens one.
  constructor(panel, core, { examples, openExample }) {
    this.panel = panel;
    this.core = core;
    this.examples = examples;
    this.openExample = openExample;
    this.text = panel.querySelector('.text');
    this.backButton = panel.querySelector('button[name=back]');
    this.places = [];  // where each link followed was read from, the last on top
    panel.querySelector('button[name=close]').addEventListener('click', () => this.close());
    this.backButton.addEventListener('click', () => this.back());
    this.text.addEventListener('click', e => this.follow(e));
    panel.addEventListener('keydown', e => {
      const plain = !e.altKey && !e.ctrlKey && !e.shiftKey && !e.metaKey;
      const back = (e.key === 'ArrowLeft' && e.altKey && !e.ctrlKey) || (e.key === 'Backspace' && plain);
      if (!back && e.key !== 'Escape' && e.key !== 'F1') return;
      e.preventDefault();
      e.stopPropagation();  // the page's own F1 would open it again
      if (back) this.back();
      else this.close();
    });
  }

  get shown() { return !this.panel.hidden; }

  open() {
    if (!this.text.childElementCount) this.render();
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

  render() {
    const core = this.core, examples = new Set(this.examples());
    const marked = new Marked({
      renderer: {
        heading({ tokens, depth, text }) {
          return `<h${depth} data-anchor="${escaped(core.guideAnchor(text))}">${this.parser.parseInline(tokens)}</h${depth}>\n`;
        },
        link({ href, tokens }) {
          const inner = this.parser.parseInline(tokens), to = core.guideLink(href);
          if (to.kind === GuideLink.Chapter) return `<a href="#${escaped(to.target)}" data-chapter="${escaped(to.target)}">${inner}</a>`;
          if (to.kind === GuideLink.Example && examples.has(to.target)) {
            return `<a href="${escaped(to.target)}" data-example="${escaped(to.target)}">${inner}</a>`;
          }
          return inner;
        },
      },
    });
    this.text.innerHTML = marked.parse(core.guide());
  }

  // A link never leaves the page: a chapter scrolls into view, an example opens in the editor.
  follow(e) {
    const link = e.target.closest('a');
    if (!link) return;
    e.preventDefault();
    if (link.dataset.chapter !== undefined) {
      const heading = [...this.text.querySelectorAll('[data-anchor]')].find(h => h.dataset.anchor === link.dataset.chapter);
      if (!heading) return;
      this.places.push(this.text.scrollTop);
      this.backButton.disabled = false;
      this.text.scrollTop += heading.getBoundingClientRect().top - this.text.getBoundingClientRect().top;
    } else if (link.dataset.example) {
      this.close();
      this.openExample(link.dataset.example);
    }
  }

  back() {
    if (!this.places.length) return;
    this.text.scrollTop = this.places.pop();
    this.backButton.disabled = !this.places.length;
  }
}
