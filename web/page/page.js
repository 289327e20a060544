// The workbench on the page: the run button and its two branches, the screen's mouse and the
// window's keys, the shortcuts, the timer, the error box, the status line, the autosave and
// "share" and the picture editor, wired to the core.
import { storageOpening, picturesKept } from './open-storage.js';
import { coreStarted } from './start-core.js';
import { loadCore, Outcome, SectionBits } from './core.js';
import { Screen } from './screen.js';
import { EventGate } from './gate.js';
import { Files } from './files.js';
import { virtualKey, isInterruptKey, shortcutOf } from './keys.js';
import { linkFor, scriptIn, MaxLinkLength } from './share.js';
import { Editor } from './editor.js';
import { PageTimer } from './timer.js';
import { StatusLine } from './status.js';
import { Findings } from './findings.js';
import { Guide } from './guide.js';
import { PictureEditor } from './picture-editor.js';
import { publishedGame } from './publish.js';
import { download } from './download.js';
import { Recorder, recordButton } from './recorder.js';
import { PageDebugger } from './debugger.js';

const $ = id => document.getElementById(id);
// A press on "stop" this soon after "run" is the second click of a double click: it is held and
// takes the window back to the editor after the run, instead of interrupting it.
const DoubleClickMs = 400;

const rodar = $('Rodar'), errorBox = $('ErrorBox');
const screen = new Screen($('Form1'), $('Tela'), $('Fonte'));
const timer = new PageTimer(() => gate.deliver({ tick: true, run: tick }));
let busy = false, runStartedAt = 0, quietSince = 0, framesDone = false;
let linkWaits = false;  // a link came while lines ran: it opens when they are over
const lastStop = { asked: 0, over: 0 };  // when the last stop was asked for, and when the run ended
const gate = new EventGate(() => busy, () => !errorBox.hidden, (running, held) => core.tickDue(running, held));

const say = text => {
  $('Message').textContent = text;
  $('Message').title = text;  // whole on hover where the bar cuts it
};
const core = await loadCore({
  paint: (rgba, w, h) => screen.paint(rgba, w, h),
  resize: (w, h) => screen.resize(w, h),
  timer: (enabled, interval, restart) => timer.set(enabled, interval, restart),
  screenTime: () => recorder.screenTime(),
  recordedFrame: (rgba, w, h, delay) => recorder.frame(rgba, w, h, delay),
}, {}, coreStarted);
const status = new StatusLine($('StatusLine'), core.status);
const editor = new Editor($('Fonte'), core, {
  onEdit: () => {
    autosave();
    status.edited();
    findings.later();
    forgetLink();
  },
  onCursor: () => findings.showCursor(),
  hoverAllowed: () => !busy,
});
const storage = await storageOpening;
// With breakpoints or watches set, "run" and the events go through the debugger.
const debug = new PageDebugger({
  core, editor, status, timer, storage, panel: $('DebugPanel'), runLines, returnToEditor,
  fit: () => screen.fit(), isBlocked: () => !errorBox.hidden,
  keyForScript: e => keysReachScript(e.target) && keySectionOn(),
});
debug.route(core);
// The caption names the script file last loaded or saved.
const caption = name => { document.title = `Kelvo - v1.4 - ${name}`; };
caption('scripting workbench');
const files = new Files(core, editor, storage, {
  replace: replaceScript, refuse: showBox, say, named: caption, pictures: () => findings.later(),
});
const findings = new Findings(core, editor, (line, text) => status.finding(line, text), () => busy);
const guide = new Guide($('Guide'), core, {
  examples: () => files.examples(),
  openExample: name => { if (!busy) files.openExample(name); },
});
const pictures = new PictureEditor($('PictureEditor'), core.picture, {
  keep: (name, bytes) => files.putPictures([[name, bytes]]),
  download: (name, bytes) => download(name, new Blob([bytes], { type: 'image/bmp' })),
  saved: () => findings.later(),
  // The keys go back to the editor, where the picture's name was: never to the script.
  closed: () => { if (!editor.area.hidden) editor.focus(); },
  say,
});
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
  const refused = old !== text && old.trim() !== '' ? keepBefore(old) : '';
  editor.replaceUndoably(text);
  // Said after the replacement, whose own autosave may have said something else.
  if (refused) say(`The script before the replacement could not be kept in this browser (${refused}): Ctrl+Z brings it back while the page is open.`);
}

// The browser's reason when it refused to keep `old` (its storage full, say); the script kept
// before then is older than the one replaced, so it is no longer offered.
function keepBefore(old) {
  if (!storage.kept) return '';
  try {
    storage.keepBefore(old);
    offerBefore();
    return '';
  } catch (e) {
    storage.forgetBefore();
    before.remove();
    return e.name;
  }
}

// The editor's text to the core; false, with the error box, when it is too large for a script.
function takeScript() {
  if (!editor.changed) return true;
  if (core.setScript(editor.take())) return true;
  editor.changed = true;
  showBox(core.tooLargeText(files.name, false));
  return false;
}

// Runs script lines through `call`, then acts on how they ended as the window does. `what()` gives
// the lines that the call will run for the status line (SectionBits; 0 for the main program), null
// for none.
async function runLines(call, what = () => 0) {
  if (!takeScript()) return;
  busy = true;
  runStartedAt = performance.now();
  const running = what();
  if (running !== null) status.running(running);
  let outcome;
  try {
    outcome = await call();
  } finally {
    busy = false;
    quietSince = performance.now();
    status.runOver();
    noteKeys();
  }
  if (linkWaits) {
    linkWaits = false;
    openLinkedScript();
  }
  if (outcome === Outcome.Failed) showError(core.stoppedLine(), core.errorText());
  if (outcome === Outcome.Interrupted) {
    lastStop.over = performance.now();
    returnToEditor();
    editor.showLine(core.stoppedLine(), false);
    findings.showCursor();
  }
  if (outcome === Outcome.FrameLimit) framesDone = true;
  if (outcome === Outcome.Ended && rodar.textContent !== 'run') status.over(debug.overText());
}

// What an event runs, for the status line: the sections of `bits` that are on, and a main program
// that "stop" halted; null when it runs no line.
function sectionsRun(bits) {
  const on = core.sectionsOn() & bits;
  return on ? on : null;
}

// Keys pressed on `at` go to the script's window, not to the editor, the bar or the guide.
function keysReachScript(at = document.activeElement) {
  return !editor.hasFocus() && !at?.closest?.('#Bar, #Guide');
}
const keySectionOn = () => (core.sectionsOn() & SectionBits.Key) !== 0;
// While the editor is shown but the keys go to a key section of the script, the status line says
// where to click to type.
function noteKeys() {
  status.keysGoToScript(!editor.area.hidden && errorBox.hidden && keySectionOn() && keysReachScript());
}
document.addEventListener('focusin', () => noteKeys());
document.addEventListener('focusout', () => setTimeout(noteKeys));

function showError(line, text) {
  status.error(line, text);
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
  noteKeys();
  gate.drain();
});

async function rodarClick() {
  if (rodar.textContent !== 'run') return returnToEditor();
  autosave();
  if (!takeScript()) return;
  rodar.textContent = 'stop';
  status.runStarted();
  if (core.lineCount() === 0) return;
  editor.hide();
  await runLines(() => core.run());
}

function returnToEditor() {
  rodar.textContent = 'run';
  status.backToEditor();
  core.returnToEditor();
  timer.stop();
  editor.show();
  noteKeys();
}

// A tick held during a run starts the period again: the next one comes a whole period later.
async function tick(event) {
  if (event.replayed) {
    if (!timer.active) return;
    timer.restart();
  }
  await runLines(() => core.timerTick(), () => sectionsRun(SectionBits.Timer));
}

function interrupt() {
  lastStop.asked = performance.now();
  gate.forgetChordStart();
  core.requestStop();
}

// The buttons never take the keyboard focus, as on the desktop.
for (const b of [rodar, $('Bsave'), $('Bload')]) b.addEventListener('mousedown', e => e.preventDefault());
function pressRodar() {
  if (busy && performance.now() - runStartedAt >= DoubleClickMs) return interrupt();
  gate.deliver({ run: rodarClick });
}
const save = () => gate.deliver({ run: () => files.save() });
const load = () => gate.deliver({ run: () => $('LoadFile').click() });
rodar.addEventListener('click', pressRodar);
$('Bsave').addEventListener('click', save);
$('Bload').addEventListener('click', load);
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
  const bits = (held & 1 ? SectionBits.LeftClick : 0) | (held & 2 ? SectionBits.RightClick : 0) | SectionBits.MainHalted;
  gate.deliver({ run: () => runLines(() => core.mouseDown(held, x, y), () => sectionsRun(bits)) });
});
canvas.addEventListener('mousemove', e => {
  const { x, y } = screen.pixelAt(e);
  gate.deliver({ run: () => runLines(() => core.mouseMove(x, y), () => sectionsRun(SectionBits.MouseMove)) });
});

// Keys that the page would otherwise use for itself (scrolling, focus moves, going back).
const PageKeys = new Set([8, 9, 32, 33, 34, 35, 36, 37, 38, 39, 40]);
const Shortcuts = {
  save,
  load,
  run: pressRodar,
  stop: () => { if (rodar.textContent === 'stop') pressRodar(); },
  new: () => gate.deliver({ run: () => replaceScript('') }),
  guide: () => guide.open(),
};
document.addEventListener('keydown', e => {
  if (!errorBox.hidden) return;
  if (busy && isInterruptKey(e)) {
    e.preventDefault();
    return interrupt();
  }
  if (guide.shown || pictures.shown) return;
  const toScript = keysReachScript(e.target);
  // A shortcut never takes a key that the script's key section would get, but for Shift+F5: a
  // game that reads the keys can always be stopped from the keyboard.
  const shortcut = shortcutOf(e);
  if (shortcut) e.preventDefault();
  if (shortcut && (shortcut === 'stop' || !(toScript && keySectionOn()))) return Shortcuts[shortcut]();
  if (!toScript) return;
  const code = virtualKey(e);
  if (PageKeys.has(code)) e.preventDefault();
  const run = () => runLines(() => core.keyDown(code), () => sectionsRun(SectionBits.Key | SectionBits.MainHalted));
  gate.deliver({ run, ctrlPress: code === 17 });
});

// Pictures (and scripts) picked or dropped.
$('Bpictures').addEventListener('click', () => $('PictureFiles').click());
$('PictureFiles').addEventListener('change', async e => {
  await files.take([...e.target.files]);
  e.target.value = '';
  findings.later();
});
addEventListener('dragover', e => { e.preventDefault(); document.body.classList.add('dropping'); });
addEventListener('dragleave', () => document.body.classList.remove('dropping'));
addEventListener('drop', e => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  files.take([...e.dataTransfer.files]).then(() => findings.later());
});

// The picture named where the cursor is: "edit picture", or Ctrl+click on the name.
function editPicture() {
  if (busy) return;
  const { text, column } = editor.cursorLine();
  if (!pictures.openAt(text, column)) say('The cursor is on no picture\'s name (as "ball" in shape 1 "ball"): there is no picture to edit.');
}
$('BeditPicture').addEventListener('mousedown', e => e.preventDefault());
$('BeditPicture').addEventListener('click', editPicture);
editor.area.addEventListener('click', e => { if (e.ctrlKey) editPicture(); });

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

// "picture": the screen as it is shown, as NAME.png, encoded by the browser.
$('Bpicture').addEventListener('click', () => {
  const name = `${files.name.replace(/\.fnt$/i, '')}.png`;
  $('Tela').toBlob(png => (png ? download(name, png) : say('The screen could not be made a picture.')), 'image/png');
});

// "record": the frames shown from now on, until a second press downloads them as NAME.gif.
const recorder = new Recorder(core, $('Fonte'));
recordButton($('Brecord'), recorder, { name: () => files.name, download, say });

// "publish": the script, its pictures and the program as one page, downloaded as NAME.html.
$('Bpublish').addEventListener('click', async () => {
  const script = editor.text(), name = files.name.replace(/\.fnt$/i, '');
  try {
    const html = await publishedGame(script, files.namedPictures(script), name, location.href.split('#')[0]);
    download(`${name}.html`, new Blob([html], { type: 'text/html' }));
    say(`${name}.html holds the script, its pictures and the program: it plays in any browser, from a disk or any host.`);
  } catch (e) {
    say(`The page could not be published (${e.message}).`);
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
addEventListener('pagehide', autosave);

await files.restore(picturesKept);
offerBefore();
const kept = storage.script();
if (kept !== null) {
  editor.replace(kept, false);
  debug.restore();
}
else if (!location.hash.startsWith('#script=')) files.openExample('hello.fnt', text => editor.replace(text));
// A link that came while the page was starting is still in the address, and opens here.
await openLinkedScript();
// Links listened for only now: one taken while the kept script was still on its way would be
// overwritten by it, and the kept script (replaced and stored by then) would be gone.
addEventListener('hashchange', () => {
  if (busy) linkWaits = true;
  else openLinkedScript();
});
// What can wait for the page's first frame: the editor shows its text first, its findings just after.
const afterFirstFrame = run => requestAnimationFrame(() => setTimeout(run));
afterFirstFrame(() => findings.checkNow());
noteKeys();
if (!storage.kept) say(`${$('Message').textContent} ${NotKept}`.trim());

// The page installs as an app and opens offline through its service worker (served pages only),
// registered once the page has run no script for a second since its first frame, or 10 s after the
// start whatever runs: its first start fetches every file of the site again and the browser
// prepares the core's code for its cache, which on a small machine slowed a script run at once to
// half its speed.
const OfflineQuietMs = 1000, OfflineWaitMs = 10000;
function keepOffline() {
  const now = performance.now();
  if (now < OfflineWaitMs && (busy || now - quietSince < OfflineQuietMs)) return setTimeout(keepOffline, 250);
  navigator.serviceWorker.register('sw.js')
    .catch(e => say(`${$('Message').textContent} This page will not open offline here (${e.message}).`.trim()));
}
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  afterFirstFrame(() => {
    quietSince = Math.max(quietSince, performance.now());
    keepOffline();
  });
}

// For the tests and for a look from the browser's console.
window.kelvo = {
  core, editor, screen, files, guide, pictures, recorder, debug,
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
