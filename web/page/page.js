// The workbench on the page: the run button and its two branches, the screen's mouse and the
// window's keys, the timer, the error box, the autosave and "share", wired to the core.
import { loadCore, Outcome } from './core.js';
import { Screen } from './screen.js';
import { EventGate } from './gate.js';
import { Files } from './files.js';
import { virtualKey, isInterruptKey } from './keys.js';
import { linkFor, scriptIn, MaxLinkLength } from './share.js';
import { Editor } from './editor.js';
import { PageTimer } from './timer.js';
import { BrowserStore } from './storage.js';

const $ = id => document.getElementById(id);
// A press on "stop" this soon after "run" is the second click of a double click: it is held and
// takes the window back to the editor after the run, instead of interrupting it.
const DoubleClickMs = 400;
const RunningText = 'running: stop or Ctrl+C interrupts';

const rodar = $('Rodar'), status = $('StatusLine'), errorBox = $('ErrorBox');
const editor = new Editor($('Fonte'), () => {
  autosave();
  status.textContent = '';
  forgetLink();
});
const screen = new Screen($('Form1'), $('Tela'), $('Fonte'));
const timer = new PageTimer(() => gate.deliver({ tick: true, run: tick }));
let busy = false, runStartedAt = 0, framesDone = false;
const lastStop = { asked: 0, over: 0 };  // when the last stop was asked for, and when the run ended
const gate = new EventGate(() => busy, () => !errorBox.hidden);

const say = text => { $('Message').textContent = text; };
const core = await loadCore({
  paint: (rgba, w, h) => screen.paint(rgba, w, h),
  resize: (w, h) => screen.resize(w, h),
  timer: (enabled, interval, restart) => timer.set(enabled, interval, restart),
});
const storage = await BrowserStore.open();
const files = new Files(core, editor, storage, { replace: replaceScript, refuse: showBox, say });
const NotKept = 'This browser keeps nothing for this page: the script will not be kept when the page closes; use "save".';

function autosave() {
  if (!storage.kept) return;
  try {
    storage.keepScript(editor.text());
  } catch (e) {
    say(`The script could not be kept in this browser (${e.name}): use "save".`);
  }
}

// The address keeps a link only while the editor holds its script: a reload brings the last edits.
function forgetLink() {
  if (location.hash.startsWith('#script=')) history.replaceState(null, '', location.pathname + location.search);
}

// An example, a link or a loaded file replaces the script as one step of the editor's undo; the
// script it replaced stays in storage, offered in the example list, for after a reload.
const BeforeOption = 'the script before the replacement';
function replaceScript(text) {
  const old = editor.text();
  if (old !== text && old.trim() !== '') {
    try {
      storage.keepBefore(old);
    } catch { /* the undo still holds it */ }
    offerBefore();
  }
  editor.replaceUndoably(text);
}

// The editor's text to the core; false, with the error box, when it is too large for a script.
function takeScript() {
  if (!editor.changed) return true;
  if (core.setScript(editor.take())) return true;
  editor.changed = true;
  showBox(core.tooLargeText(files.name, false));
  return false;
}

// Runs script lines through `call`, then acts on how they ended as the window does.
async function runLines(call) {
  if (!takeScript()) return;
  busy = true;
  runStartedAt = performance.now();
  let outcome;
  try {
    outcome = await call();
  } finally {
    busy = false;
  }
  if (outcome === Outcome.Failed) showError(core.stoppedLine(), core.errorText());
  if (outcome === Outcome.Interrupted) {
    lastStop.over = performance.now();
    returnToEditor();
    editor.showLine(core.stoppedLine(), false);
  }
  if (outcome === Outcome.FrameLimit) framesDone = true;
}

function showError(line, text) {
  status.textContent = `line ${line + 1}: ${text}`;
  editor.showLine(line, true);
  showBox(text);
}

function showBox(text) {
  $('ErrorMessage').textContent = text;
  errorBox.hidden = false;
  $('ErrorOk').focus();
}

$('ErrorOk').addEventListener('click', () => {
  errorBox.hidden = true;
  $('ErrorOk').blur();
  gate.drain();
});

async function rodarClick() {
  if (rodar.textContent !== 'run') return returnToEditor();
  autosave();
  if (!takeScript()) return;
  rodar.textContent = 'stop';
  if (core.lineCount() === 0) return;
  status.textContent = RunningText;
  editor.hide();
  await runLines(() => core.run());
  if (status.textContent === RunningText) status.textContent = '';
}

function returnToEditor() {
  rodar.textContent = 'run';
  core.returnToEditor();
  timer.stop();
  editor.show();
  if (status.textContent === RunningText) status.textContent = '';
}

// A tick held during a run starts the period again: the next one comes a whole period later.
async function tick(event) {
  if (event.replayed) {
    if (!timer.active) return;
    timer.restart();
  }
  await runLines(() => core.timerTick());
}

function interrupt() {
  lastStop.asked = performance.now();
  gate.forgetChordStart();
  core.requestStop();
}

// The buttons never take the keyboard focus, as on the desktop.
for (const b of [rodar, $('Bsave'), $('Bload')]) b.addEventListener('mousedown', e => e.preventDefault());
rodar.addEventListener('click', () => {
  if (busy && performance.now() - runStartedAt >= DoubleClickMs) return interrupt();
  gate.deliver({ run: rodarClick });
});
$('Bsave').addEventListener('click', () => gate.deliver({ run: () => files.save() }));
$('Bload').addEventListener('click', () => gate.deliver({ run: () => $('LoadFile').click() }));
$('LoadFile').addEventListener('change', async e => {
  if (e.target.files[0]) await files.open(e.target.files[0]);
  e.target.value = '';
});

const canvas = $('Tela');
canvas.addEventListener('contextmenu', e => e.preventDefault());
canvas.addEventListener('mousedown', e => {
  e.preventDefault();
  const { x, y } = screen.pixelAt(e);
  const held = e.buttons & 7;
  gate.deliver({ run: () => runLines(() => core.mouseDown(held, x, y)) });
});
canvas.addEventListener('mousemove', e => {
  const { x, y } = screen.pixelAt(e);
  gate.deliver({ run: () => runLines(() => core.mouseMove(x, y)) });
});

// Keys that the page would otherwise use for itself (scrolling, focus moves, going back).
const PageKeys = new Set([8, 9, 32, 33, 34, 35, 36, 37, 38, 39, 40]);
document.addEventListener('keydown', e => {
  if (!errorBox.hidden) return;
  if (busy && isInterruptKey(e)) {
    e.preventDefault();
    return interrupt();
  }
  if (editor.hasFocus() || e.target.closest?.('#Bar')) return;
  const code = virtualKey(e);
  if (PageKeys.has(code)) e.preventDefault();
  gate.deliver({ run: () => runLines(() => core.keyDown(code)), ctrlPress: code === 17 });
});

// Pictures (and scripts) picked or dropped.
$('Bpictures').addEventListener('click', () => $('PictureFiles').click());
$('PictureFiles').addEventListener('change', async e => {
  await files.take([...e.target.files]);
  e.target.value = '';
});
addEventListener('dragover', e => { e.preventDefault(); document.body.classList.add('dropping'); });
addEventListener('dragleave', () => document.body.classList.remove('dropping'));
addEventListener('drop', e => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  files.take([...e.dataTransfer.files]);
});

const examples = $('Examples');
const before = new Option(BeforeOption, ':before');
for (const name of files.examples()) examples.add(new Option(name, name));
function offerBefore() {
  if (!before.parentNode && storage.before() !== null) examples.add(before, 1);
}
examples.addEventListener('change', () => {
  if (examples.value === before.value && !busy) replaceScript(storage.before() ?? '');
  else if (examples.value && !busy) files.openExample(examples.value);
  examples.value = '';
});

$('Bshare').addEventListener('click', async () => {
  const made = await linkFor(editor.text(), location.href, files.namedPictures(editor.text()));
  if (!made) {
    say(`This script is too long for a link (a link holds at most ${MaxLinkLength} characters): use "save" and send the file.`);
    return;
  }
  history.replaceState(null, '', made.link);
  const left = made.left.length ? ` Left out, the link having no room for them: ${made.left.join(', ')}.` : '';
  try {
    await navigator.clipboard.writeText(made.link);
    say(`The link to this script is in the address bar and on the clipboard.${left}`);
  } catch {
    say(`The link to this script is in the address bar.${left}`);
  }
});

// The script of a link replaces the editor's, its pictures go into the working folder, and the
// link leaves the address. A link that cannot be read or is too large changes nothing.
async function openLinkedScript() {
  const linked = await scriptIn(location.href, { script: core.scriptLimit, picture: core.pictureLimit });
  if (linked === null) return;
  if (linked.damaged) return say('This link could not be read (it is cut short or damaged): the editor keeps its script.');
  if (linked.tooLong || core.fileBytes(linked.script).length > core.scriptLimit)
    return say(`This link's script is too large (${core.scriptLimitText}): the editor keeps its script.`);
  const lost = await files.putPictures(linked.pictures);
  replaceScript(linked.script);
  forgetLink();
  const names = linked.pictures.map(p => p[0]).join(', ');
  say(`Opened the script of the link${names ? `, with ${names}` : ''}${lost}.`);
}
addEventListener('hashchange', () => { if (!busy) openLinkedScript(); });
addEventListener('pagehide', autosave);

await files.restore();
offerBefore();
const kept = storage.script();
if (kept !== null) editor.replace(kept, false);
else if (!location.hash.startsWith('#script=')) files.openExample('hello.fnt', text => editor.replace(text));
await openLinkedScript();
if (!storage.kept) say(`${$('Message').textContent} ${NotKept}`.trim());

// For the tests and for a look from the browser's console.
window.kelvo = {
  core, editor, screen, files,
  busy: () => busy,
  framesDone: () => framesDone,
  lastStop,
  // Runs show at most n frames from now on, as "--frames n" does, and the timer stays still.
  limitFrames(n) {
    core.limitFrames(n);
    timer.still = n > 0;
  },
  ready: true,
};
