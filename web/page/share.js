// A script in the page's address: deflated, in base64url, after "#script=". The fragment never
// leaves the browser, so a shared script is read by no server.
const Prefix = '#script=';
// Longer links are cut or refused by many of the places where links are pasted.
export const MaxLinkLength = 8000;

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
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

// The link that opens `script`, or null when it would be longer than MaxLinkLength.
export async function linkFor(script, pageAddress) {
  const packed = await pipe(new TextEncoder().encode(script), new CompressionStream('deflate-raw'));
  const link = pageAddress.split('#')[0] + Prefix + toBase64Url(packed);
  return link.length <= MaxLinkLength ? link : null;
}

// The script that an address carries, or null when it carries none (or a damaged one).
export async function scriptIn(address) {
  const at = address.indexOf(Prefix);
  if (at < 0) return null;
  try {
    const bytes = await pipe(fromBase64Url(address.slice(at + Prefix.length)), new DecompressionStream('deflate-raw'));
    return new TextDecoder().decode(bytes);
  } catch {
    return null;
  }
}
