// The key code that a key press gives register 2: the desktop's codes (Windows virtual keys), taken
// from the key's place on the keyboard so that letters, digits and the US-layout punctuation keys
// give the same code whatever the shift state.
const ByKey = {
  Backspace: 8, Tab: 9, Clear: 12, Enter: 13, Shift: 16, Control: 17, Alt: 18, AltGraph: 18,
  Pause: 19, CapsLock: 20, Escape: 27, ' ': 32, PageUp: 33, PageDown: 34, End: 35, Home: 36,
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, PrintScreen: 44, Insert: 45,
  Delete: 46, Meta: 91, OS: 91, ContextMenu: 93, NumLock: 144, ScrollLock: 145,
};

const ByCode = {
  Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191, Backquote: 192,
  BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222, MetaRight: 92, OSRight: 92,
  NumpadMultiply: 106, NumpadAdd: 107, NumpadComma: 108, NumpadSubtract: 109, NumpadDecimal: 110,
  NumpadDivide: 111, NumpadEnter: 13,
};

// 0 for a key that has no code.
export function virtualKey(e) {
  const code = e.code || '';
  let m = /^Key([A-Z])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  m = /^Digit([0-9])$/.exec(code);
  if (m) return 48 + Number(m[1]);
  m = /^F([0-9]+)$/.exec(code);
  if (m && Number(m[1]) >= 1 && Number(m[1]) <= 24) return 111 + Number(m[1]);
  // With Num Lock off the keypad's digits are editing keys, which keep their own codes.
  m = /^Numpad([0-9])$/.exec(code);
  if (m) return /^[0-9]$/.test(e.key) ? 96 + Number(m[1]) : ByKey[e.key] || 0;
  if (code === 'NumpadDecimal' && e.key === 'Delete') return 46;
  if (code in ByCode) return ByCode[code];
  return ByKey[e.key] || 0;
}

// Ctrl+C and Ctrl+Break stop a running script.
export function isInterruptKey(e) {
  if (!e.ctrlKey || e.altKey || e.metaKey) return false;
  return e.code === 'KeyC' || e.key === 'Pause' || e.key === 'Cancel';
}

// The workbench's shortcuts: Ctrl+S "save", Ctrl+O "load", F5 "run" or "stop", Shift+F5 "stop",
// Ctrl+N a new empty script, F1 the language guide. The name of the one that `e` presses, or null.
export function shortcutOf(e) {
  if (e.altKey || e.metaKey) return null;
  if (e.shiftKey) return !e.ctrlKey && e.key === 'F5' ? 'stop' : null;
  if (!e.ctrlKey) return { F5: 'run', F1: 'guide' }[e.key] || null;
  return { KeyS: 'save', KeyO: 'load', KeyN: 'new' }[e.code] || null;
}
