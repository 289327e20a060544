// The page's code editor, made of CodeMirror's parts and bundled into the site as codemirror.js: the
// line-number margin with the breakpoints beside it, the undo history, the colouring, the underlined
// findings and the hover texts, with the page saying what each line's colours, findings and words
// are. The text is the script's, unchanged: Enter breaks the line and nothing is indented or
// completed behind the user's back.
import { EditorState, StateEffect, StateField, RangeSetBuilder } from '@codemirror/state';
import { EditorView, ViewPlugin, Decoration, lineNumbers, keymap, hoverTooltip, drawSelection } from '@codemirror/view';
import { history, defaultKeymap, historyKeymap, insertNewline, isolateHistory } from '@codemirror/commands';
import { breakpointMargin, breakpointHandlers, breakpointsOf, markBreakpoint, markBreakpoints, breakpointsChanged } from './breakpoints.js';

// The classes of the colouring's kinds, in the order of the core's kinds.
const KindClasses = ['comment', 'label', 'handler', 'command', 'end', 'target', 'register', 'picture'];
const kindMarks = KindClasses.map(k => Decoration.mark({ class: `k-${k}` }));
const findingMark = Decoration.mark({ class: 'k-finding' });

// The colours of the lines in view, asked of `colourLine(text)`: [[start, length, kind], ...].
function colouring(colourLine) {
  const build = view => {
    const b = new RangeSetBuilder();
    for (const { from, to } of view.visibleRanges)
      for (let pos = from; pos <= to;) {
        const line = view.state.doc.lineAt(pos);
        for (const [start, length, kind] of colourLine(line.text))
          if (length > 0 && kindMarks[kind]) b.add(line.from + start, line.from + Math.min(start + length, line.length), kindMarks[kind]);
        pos = line.to + 1;
      }
    return b.finish();
  };
  return ViewPlugin.fromClass(class {
    constructor(view) { this.decorations = build(view); }
    update(u) { if (u.docChanged || u.viewportChanged) this.decorations = build(u.view); }
  }, { decorations: v => v.decorations });
}

// The findings' underlines: set whole by `setUnderlines` ([{ from, to }]), moved along by edits.
const setUnderlines = StateEffect.define();
const underlines = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    marks = marks.map(tr.changes);
    for (const e of tr.effects)
      if (e.is(setUnderlines))
        marks = Decoration.set(e.value.filter(r => r.to > r.from).map(r => findingMark.range(r.from, r.to)), true);
    return marks;
  },
  provide: f => EditorView.decorations.from(f),
});

// The line where the debugger stopped the run: marked whole by `setStopLine` (a line from 0, or -1
// for none), moved along by edits.
const setStopLine = StateEffect.define();
const stopLineMark = Decoration.line({ class: 'k-stopped' });
const stopLine = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    marks = marks.map(tr.changes);
    for (const e of tr.effects) {
      if (!e.is(setStopLine)) continue;
      const doc = tr.state.doc;
      marks = e.value >= 0 && e.value < doc.lines ? Decoration.set([stopLineMark.range(doc.line(e.value + 1).from)]) : Decoration.none;
    }
    return marks;
  },
  provide: f => EditorView.decorations.from(f),
});

// `hoverAt(lineText, column)` gives { text, colour } (colour -1 for none) or null.
function hovering(hoverAt) {
  return hoverTooltip((view, pos) => {
    const line = view.state.doc.lineAt(pos);
    const tip = hoverAt(line.text, pos - line.from);
    if (!tip) return null;
    return {
      pos, above: true,
      create() {
        const dom = document.createElement('div');
        dom.className = 'k-hover';
        if (tip.colour >= 0) {
          const swatch = dom.appendChild(document.createElement('span'));
          swatch.className = 'k-swatch';
          const c = tip.colour;
          swatch.style.background = `rgb(${c & 255}, ${(c >> 8) & 255}, ${(c >> 16) & 255})`;
        }
        dom.appendChild(document.createTextNode(tip.text));
        return { dom };
      },
    };
  });
}

// The line and paragraph separators (U+2028, U+2029) break lines in a run as '\n' does, as they do
// in the window's editor; CodeMirror alone would keep them inside a line. They become '\n' as they
// come in (typed, pasted, dropped or set), so that the editor's lines are the script's lines. Each
// is one unit as '\n' is, so no position moves.
const Separators = /[\u2028\u2029]/g;
const withBreaks = text => text.replace(Separators, '\n');
const separatorsBreakLines = EditorState.transactionFilter.of(tr => {
  const fixes = [];
  tr.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
    for (const m of inserted.sliceString(0).matchAll(Separators)) fixes.push({ from: fromB + m.index, to: fromB + m.index + 1, insert: '\n' });
  });
  return fixes.length ? [tr, { changes: fixes, sequential: true }] : tr;
});

// The editor in `parent`. `onChange()` after each edit of the text, `onCursor()` after each move
// of the cursor or focus, `onBreakpoints()` after each change of the breakpoints, `onBreakpointMenu(line,
// event)` for the context menu of a line's margin, `breakpointTip(condition)` for what a breakpoint's
// mark says under the pointer.
export function createCodeEditor({ parent, colourLine, hoverAt, onChange, onCursor, onBreakpoints = () => {},
  onBreakpointMenu = () => {}, breakpointTip = () => '' }) {
  const extensions = [
    breakpointMargin(onBreakpointMenu, breakpointTip),
    lineNumbers({ domEventHandlers: breakpointHandlers(onBreakpointMenu) }),
    history(),
    drawSelection(),
    keymap.of([{ key: 'Enter', run: insertNewline }, ...historyKeymap, ...defaultKeymap]),
    colouring(colourLine),
    underlines,
    stopLine,
    hovering(hoverAt),
    EditorView.updateListener.of(u => {
      if (u.docChanged) onChange();
      if (u.selectionSet || u.focusChanged || u.docChanged) onCursor();
      if (breakpointsChanged(u)) onBreakpoints();
    }),
    separatorsBreakLines,
    EditorView.contentAttributes.of({ spellcheck: 'false', autocorrect: 'off', autocapitalize: 'off', 'aria-label': 'script' }),
  ];
  const stateOf = text => EditorState.create({ doc: withBreaks(text), extensions });
  const view = new EditorView({ state: stateOf(''), parent });
  return {
    view,
    // The whole text replaced: as a step of the undo history of its own, never joined to the typing
    // before or after it, or as a new start without a history.
    setText(text, undoable) {
      if (!undoable) return view.setState(stateOf(text));
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text }, selection: { anchor: 0 },
        annotations: isolateHistory.of('full'), scrollIntoView: true });
    },
    setUnderlines: ranges => view.dispatch({ effects: setUnderlines.of(ranges) }),
    // The stopped line (from 0) marked, the cursor put at its start and the line scrolled to the
    // middle of the view; -1 takes the mark away.
    markStopLine(line) {
      if (line < 0 || line >= view.state.doc.lines) return view.dispatch({ effects: setStopLine.of(-1) });
      const at = view.state.doc.line(line + 1).from;
      view.dispatch({ selection: { anchor: at }, effects: [setStopLine.of(line), EditorView.scrollIntoView(at, { y: 'center' })] });
    },
    // The breakpoints: [{ line (from 0), condition ('' for none) }]; a condition of null takes one away.
    breakpoints: () => breakpointsOf(view.state),
    setBreakpoint: (line, condition) => markBreakpoint(view, line, condition),
    setBreakpoints: list => markBreakpoints(view, list),
  };
}

