// The page's GIF encoder, gifenc's, bundled into the site as gif-encoder.js: frames come whole, each
// laid over the last, and the file loops. A frame of at most 256 colours keeps them exactly; one of
// more is reduced to 256 by gifenc's quantizer.
import { GIFEncoder, quantize, applyPalette } from 'gifenc';

const MaxColours = 256;

// The palette ([[r, g, b], ...]) and each pixel's index in it, or null past 256 colours.
function exactColours(rgba) {
  const pixels = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.byteLength >> 2);
  const index = new Uint8Array(pixels.length);
  const indexOf = new Map();
  const palette = [];
  let last = -1, lastIndex = 0;
  for (let i = 0; i < pixels.length; ++i) {
    const p = pixels[i];
    if (p !== last) {
      let at = indexOf.get(p);
      if (at === undefined) {
        if (palette.length === MaxColours) return null;
        at = palette.length;
        indexOf.set(p, at);
        const o = i * 4;
        palette.push([rgba[o], rgba[o + 1], rgba[o + 2]]);
      }
      last = p;
      lastIndex = at;
    }
    index[i] = lastIndex;
  }
  return { palette, index };
}

function reducedColours(rgba) {
  const palette = quantize(rgba, MaxColours);
  return { palette, index: applyPalette(rgba, palette) };
}

export class GifFile {
  constructor() {
    this.encoder = GIFEncoder();
    this.width = 0;
    this.height = 0;
    this.frames = 0;
  }

  // The RGBA bytes of a w by h frame, shown for `delay` hundredths of a second.
  add(rgba, w, h, delay) {
    const { palette, index } = exactColours(rgba) ?? reducedColours(rgba);
    // gifenc takes milliseconds and rounds them to hundredths.
    this.encoder.writeFrame(index, w, h, { palette, delay: delay * 10 });
    this.width = Math.max(this.width, w);
    this.height = Math.max(this.height, h);
    ++this.frames;
  }

  // The file, its screen as wide as the widest frame and as high as the highest (gifenc gives it
  // the first frame's size), or null without frames.
  bytes() {
    if (!this.frames) return null;
    this.encoder.finish();
    const bytes = this.encoder.bytes();
    const screen = new DataView(bytes.buffer, bytes.byteOffset + 6, 4);
    screen.setUint16(0, this.width, true);
    screen.setUint16(2, this.height, true);
    return bytes;
  }
}
