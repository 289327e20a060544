// "publish": one HTML file that holds the core, the script and the pictures that it names, and
// plays the script in the whole page as soon as it opens (player.js), from a disk or any host.
const Pieces = ['kelvo.js', 'player-bundle.js', 'kelvo.wasm', 'kelvo.data'];

function base64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
}

// Text put inside a <script> element must not close it early.
const inScript = text => text.replace(/<\/(script)/gi, '<\\/$1');
const escapeHtml = text => text.replace(/[&<>"]/g, c => `&#${c.charCodeAt(0)};`);

const Style = `html, body { margin: 0; height: 100%; background: #202020; font: 12px sans-serif; }
#Stage { position: fixed; inset: 0; overflow: hidden; }
#Form1 { position: absolute; left: 0; top: 0; width: 512px; height: 350px; transform-origin: 0 0; }
#Tela { position: absolute; left: 0; top: 0; image-rendering: pixelated; image-rendering: crisp-edges; background: #fff; }
#Strip { position: absolute; left: 0; right: 0; bottom: 0; height: 30px; display: flex; gap: 8px; align-items: center;
         padding: 0 6px; color: #ccc; }
#Strip a { margin-left: auto; color: #9cf; }`;

// The file's text for `script` (the editor's text) and `pictures` ([name, bytes]); `title` names
// it, `workbench` is the address of the page that made it.
export async function publishedGame(script, pictures, title, workbench) {
  const [kelvoJs, player, wasm, data] = await Promise.all(Pieces.map(async name => {
    const answer = await fetch(name);
    if (!answer.ok) throw new Error(`${name}: ${answer.status}`);
    return name.endsWith('.js') ? answer.text() : new Uint8Array(await answer.arrayBuffer());
  }));
  const game = { script, pictures: pictures.map(([name, bytes]) => [name, base64(bytes)]), wasm: base64(wasm), data: base64(data) };
  return `<!DOCTYPE html>
<!-- ${escapeHtml(title)}: a script of Kelvo, the scripting workbench, with the program that plays it. -->
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<style>${Style}</style>
</head>
<body>
<div id="Stage"><div id="Form1"><canvas id="Tela" width="512" height="320"></canvas>
<div id="Strip"><button id="Rodar">stop</button><span id="Message"></span><a href="${escapeHtml(workbench)}">made with Kelvo</a></div></div></div>
<script>window.kelvoGame = ${inScript(JSON.stringify(game).replace(/</g, '\\u003c'))};</script>
<script>${inScript(kelvoJs)}</script>
<script type="module">${inScript(player)}</script>
</body>
</html>
`;
}
