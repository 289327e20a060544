// A published game: one HTML file that holds the core, a script and its pictures (publish.js writes
// it) runs the script at once in the whole page, with the keys and the mouse going to it; "stop"
// or Ctrl+C interrupts it and "run" starts it again. Bundled whole into the file, so that it opens
// from a disk as from any host.
import { loadCore, Outcome } from './core.js';
import { Screen } from './screen.js';
import { EventGate } from './gate.js';
import { virtualKey, isInterruptKey } from './keys.js';
import { PageTimer } from './timer.js';

const $ = id => document.getElementById(id);
const fromBase64 = text => Uint8Array.from(atob(text), c => c.charCodeAt(0));
// The Ctrl+C and Pause keys stop; the page's own scrolling and focus keys go to the script only.
const PageKeys = new Set([8, 9, 32, 33, 34, 35, 36, 37, 38, 39, 40]);

const game = window.kelvoGame;
const button = $('Rodar'), message = $('Message');
const screen = new Screen($('Form1'), $('Tela'), document.createElement('div'));
const timer = new PageTimer(() => gate.deliver({ tick: true, run: tick }));
let busy = false, stopped = false;
const gate = new EventGate(() => busy, () => stopped, (running, held) => core.tickDue(running, held));

const core = await loadCore({
  paint: (rgba, w, h) => screen.paint(rgba, w, h),
  resize: (w, h) => screen.resize(w, h),
  timer: (enabled, interval, restart) => timer.set(enabled, interval, restart),
}, {
  wasmBinary: fromBase64(game.wasm),
  getPreloadedPackage: () => fromBase64(game.data).buffer,
});
for (const [name, bytes] of game.pictures) {
  const path = `/work/${name}`;
  core.fs.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  core.fs.writeFile(path, fromBase64(bytes));
}
core.setScript(game.script);

// Script lines run through `call`; an error or an interruption ends the game until "run".
async function runLines(call) {
  busy = true;
  let outcome;
  try {
    outcome = await call();
  } finally {
    busy = false;
  }
  if (outcome === Outcome.Failed) over(`line ${core.stoppedLine() + 1}: ${core.errorText()}`);
  if (outcome === Outcome.Interrupted) over('stopped');
}

function over(text) {
  stopped = true;
  gate.clear();
  timer.stop();
  core.returnToEditor();
  message.textContent = text;
  button.textContent = 'run';
}

async function start() {
  stopped = false;
  message.textContent = '';
  button.textContent = 'stop';
  await runLines(() => core.run());
}

async function tick(event) {
  if (event.replayed) {
    if (!timer.active) return;
    timer.restart();
  }
  await runLines(() => core.timerTick());
}

button.addEventListener('mousedown', e => e.preventDefault());
button.addEventListener('click', () => {
  if (button.textContent === 'run') return start();
  if (busy) return core.requestStop();
  over('stopped');
});

const canvas = $('Tela');
canvas.addEventListener('contextmenu', e => e.preventDefault());
canvas.addEventListener('mousedown', e => {
  e.preventDefault();
  if (stopped) return;
  const { x, y } = screen.pixelAt(e);
  gate.deliver({ run: () => runLines(() => core.mouseDown(e.buttons & 7, x, y)) });
});
canvas.addEventListener('mousemove', e => {
  if (stopped) return;
  const { x, y } = screen.pixelAt(e);
  gate.deliver({ run: () => runLines(() => core.mouseMove(x, y)) });
});
document.addEventListener('keydown', e => {
  if (isInterruptKey(e)) {
    e.preventDefault();
    gate.forgetChordStart();
    if (busy) core.requestStop();
    else if (!stopped) over('stopped');
    return;
  }
  if (stopped || e.target.closest?.('a, button')) return;
  const code = virtualKey(e);
  if (PageKeys.has(code)) e.preventDefault();
  gate.deliver({ run: () => runLines(() => core.keyDown(code)), ctrlPress: code === 17 });
});

// For the tests and for a look from the browser's console.
window.kelvo = { core, busy: () => busy, stopped: () => stopped, ready: true };
start();
