// A script in the page's address: deflated, in base64url, after "#script=", followed by the pictures
// that it names, each as "&NAME=" and its deflated bytes. The fragment never leaves the browser, so
// a shared script is read by no server.
const Prefix = '#script=';
// Longer links are cut or refused by many of the places where links are pasted.
export const MaxLinkLength = 8000;

// A picture's name as the working folder holds it, in it or in a folder below it.
const IsPictureName = /^[^/].*\.bmp$/i;

async function deflate(bytes) {
  const out = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(out).arrayBuffer());
}

// The inflated bytes, or null when they would be more than `limit`: the inflation stops there, so
// that a small link cannot fill the memory.
async function inflate(bytes, limit) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    chunks.push(value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

function toBase64Url(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(s, c => c.charCodeAt(0));
}

// The link that opens `script` with as many of `pictures` ([name, bytes]) as fit, in their order,
// and the names of those left out; null when the script alone would make it longer than
// MaxLinkLength.
export async function linkFor(script, pageAddress, pictures = []) {
  let link = pageAddress.split('#')[0] + Prefix + toBase64Url(await deflate(new TextEncoder().encode(script)));
  if (link.length > MaxLinkLength) return null;
  const left = [];
  for (const [name, bytes] of pictures) {
    const part = `&${encodeURIComponent(name)}=${toBase64Url(await deflate(bytes))}`;
    if (link.length + part.length <= MaxLinkLength) link += part;
    else left.push(name);
  }
  return { link, left };
}

// What an address carries: null when no script; { script, pictures } for a link that reads;
// { damaged: true } for one that does not; { tooLong: true } for a script or a picture that would
// inflate to more than its limit (`limits.script` bytes of UTF-8, `limits.picture` bytes).
export async function scriptIn(address, limits) {
  const at = address.indexOf(Prefix);
  if (at < 0) return null;
  const [script, ...parts] = address.slice(at + Prefix.length).split('&');
  try {
    const bytes = await inflate(fromBase64Url(script), limits.script);
    if (!bytes) return { tooLong: true };
    const pictures = [];
    for (const part of parts) {
      const eq = part.indexOf('=');
      const name = decodeURIComponent(part.slice(0, eq));
      if (!IsPictureName.test(name) || name.split('/').includes('..')) return { damaged: true };
      const picture = await inflate(fromBase64Url(part.slice(eq + 1)), limits.picture);
      if (!picture) return { tooLong: true };
      pictures.push([name, picture]);
    }
    return { script: new TextDecoder('utf-8', { fatal: true }).decode(bytes), pictures };
  } catch {
    return { damaged: true };
  }
}
