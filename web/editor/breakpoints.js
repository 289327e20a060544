// The code editor's breakpoints: red dots (orange rings with a condition) in a margin beside the
// line numbers, set and taken away by a click in either margin or F9 on the cursor's line, each
// riding on its line through edits and never part of the text. A line deleted whole takes its
// breakpoint with it; a line break typed at the very start of a marked line carries the mark on
// with the line's text.
import { StateEffect, StateField, RangeSet } from '@codemirror/state';
import { GutterMarker, gutter, keymap } from '@codemirror/view';

// A breakpoint with a condition is a ring rather than a dot, and says its condition under the
// pointer (`tip(condition)`, the core's words).
class Dot extends GutterMarker {
  constructor(condition, tip) {
    super();
    this.condition = condition;
    this.tip = tip;
  }

  eq(other) { return other.condition === this.condition; }

  toDOM() {
    const dot = document.createElement('span');
    dot.className = this.condition ? 'bp-dot bp-conditional' : 'bp-dot';
    dot.textContent = this.condition ? '\u25C9' : '\u25CF';
    dot.title = this.tip(this.condition);
    return dot;
  }
}

// { line (from 0), condition }: a condition ('' for none) sets the line's breakpoint, null takes it
// away. `all` replaces every breakpoint with a list of those.
const markLine = StateEffect.define();
const markAll = StateEffect.define();

// Whether an edit deleted the text of the line at `from` and one of its line breaks.
function deletedWhole(doc, from, changes) {
  const line = doc.lineAt(from);
  let gone = false;
  changes.iterChangedRanges((fromA, toA) => {
    if (fromA <= line.from && toA >= line.to && (toA > line.to || fromA < line.from)) gone = true;
  });
  return gone;
}

// The breakpoints as a list of { pos, condition }, pos the start of the line, in order.
const breakpointField = StateField.define({
  create: () => [],
  update(list, tr) {
    if (tr.docChanged && list.length) {
      const moved = new Map();
      for (const b of list) {
        if (deletedWhole(tr.startState.doc, b.pos, tr.changes)) continue;
        const pos = tr.state.doc.lineAt(tr.changes.mapPos(b.pos, 1)).from;
        if (!moved.has(pos)) moved.set(pos, b.condition);
      }
      list = [...moved].map(([pos, condition]) => ({ pos, condition }));
    }
    for (const e of tr.effects) {
      const doc = tr.state.doc;
      const at = line => doc.line(Math.min(Math.max(line + 1, 1), doc.lines)).from;
      if (e.is(markAll)) list = e.value.filter(b => b.line < doc.lines).map(b => ({ pos: at(b.line), condition: b.condition }));
      if (!e.is(markLine)) continue;
      const pos = at(e.value.line);
      list = list.filter(b => b.pos !== pos);
      if (e.value.condition !== null) list.push({ pos, condition: e.value.condition });
    }
    return list.sort((a, b) => a.pos - b.pos);
  },
});

const dotsOf = (state, tip) => RangeSet.of(state.field(breakpointField).map(b => new Dot(b.condition, tip).range(b.pos)));

// Every breakpoint: [{ line (from 0), condition }].
export function breakpointsOf(state) {
  return state.field(breakpointField).map(b => ({ line: state.doc.lineAt(b.pos).number - 1, condition: b.condition }));
}

export const markBreakpoint = (view, line, condition) => view.dispatch({ effects: markLine.of({ line, condition }) });
export const markBreakpoints = (view, list) => view.dispatch({ effects: markAll.of(list) });

function toggle(view, line) {
  const on = breakpointsOf(view.state).some(b => b.line === line);
  markBreakpoint(view, line, on ? null : '');
  return true;
}

// The margins' handlers: a click toggles, the context menu goes to `onMenu(line, event)`.
export function breakpointHandlers(onMenu) {
  return {
    mousedown(view, block, event) {
      if (event.button !== 0) return false;
      return toggle(view, view.state.doc.lineAt(block.from).number - 1);
    },
    contextmenu(view, block, event) {
      event.preventDefault();
      onMenu(view.state.doc.lineAt(block.from).number - 1, event);
      return true;
    },
  };
}

// The margin of dots (before the line numbers) and F9.
export function breakpointMargin(onMenu, tip) {
  return [
    breakpointField,
    gutter({
      class: 'bp-margin',
      markers: view => dotsOf(view.state, tip),
      initialSpacer: () => new Dot('', tip),
      lineMarkerChange: u => u.startState.field(breakpointField) !== u.state.field(breakpointField),
      domEventHandlers: breakpointHandlers(onMenu),
    }),
    keymap.of([{ key: 'F9', run: view => toggle(view, view.state.doc.lineAt(view.state.selection.main.head).number - 1) }]),
  ];
}

// Whether a transaction changed the breakpoints (moved them along with lines included).
export const breakpointsChanged = u => u.startState.field(breakpointField) !== u.state.field(breakpointField);
