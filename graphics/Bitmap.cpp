// Bitmap sizing, filling, opaque copy and colour-keyed drawing, straight on the pixels.
#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ScriptError.h"

void CheckBitmapSize(int64_t w, int64_t h) {
    if (w < 0 || h < 0 || w > MaxBitmapSide || h > MaxBitmapSide || w * h > MaxBitmapPixels)
        throw ScriptError("Cannot make a bitmap of " + std::to_string(w) + " by " + std::to_string(h) +
                          " pixels: the limit is " + std::to_string(MaxBitmapSide) + " on a side and " +
                          std::to_string(MaxBitmapPixels) + " pixels");
}

void Bitmap::SetSize(int w, int h) {
    if (w == Width && h == Height) return;
    CheckBitmapSize(w, h);
    std::vector<uint32_t> grown(static_cast<std::size_t>(w) * h, FillColour);
    const int keepW = std::min(w, Width), keepH = std::min(h, Height);
    for (int y = 0; y < keepH; ++y)
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * w, Row(y), keepW * sizeof(uint32_t));
    Pixels.swap(grown);
    Width = w;
    Height = h;
}

void Bitmap::Clear() {
    Pixels.clear();
    Pixels.shrink_to_fit();
    Width = Height = 0;
}

namespace {
// The overlap of a w by h drawing at (x, y) with a W by H target, in source coordinates.
struct Span {
    int64_t x0, y0, x1, y1;  // source rectangle [x0,x1) x [y0,y1)
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
Span Clip(int64_t x, int64_t y, int64_t w, int64_t h, int64_t W, int64_t H) {
    return {std::max<int64_t>(0, -x), std::max<int64_t>(0, -y), std::min<int64_t>(w, W - x),
            std::min<int64_t>(h, H - y)};
}

// Eight pixels at a time in portable vector code: a compare gives a mask of the key-coloured
// pixels, which selects between target and source without a branch. The compiler maps it onto
// AVX2 where the processor has it (see PixelClones), else onto two SSE2 or NEON halves.
using EightPixels = uint32_t __attribute__((vector_size(32)));

// Every pixel of the range becomes `pixel`.
inline void FillPixels(uint32_t* out, std::size_t n, uint32_t pixel) {
    const EightPixels pixels = EightPixels{} + pixel;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(out + i, &pixels, sizeof pixels);
    for (; i < n; ++i) out[i] = pixel;
}

// One row of a keyed drawing: pixels equal to `key` leave `out` as it was.
inline void KeyedRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n, uint32_t key) {
    const EightPixels keys = EightPixels{} + key;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        EightPixels source, target;
        std::memcpy(&source, in + i, sizeof source);
        std::memcpy(&target, out + i, sizeof target);
        const EightPixels keep = reinterpret_cast<EightPixels>(source == keys);
        target = (target & keep) | (source & ~keep);
        std::memcpy(out + i, &target, sizeof target);
    }
    for (; i < n; ++i) out[i] = in[i] != key ? in[i] : out[i];
}
}  // namespace

PixelClones void Bitmap::Fill(uint32_t pixel) { FillPixels(Pixels.data(), Pixels.size(), pixel); }

void CopyOpaque(Bitmap& dst, int64_t x, int64_t y, const Bitmap& src) {
    const Span s = Clip(x, y, src.Width, src.Height, dst.Width, dst.Height);
    if (s.Empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(s.x1 - s.x0) * sizeof(uint32_t);
    for (int64_t row = s.y0; row < s.y1; ++row)
        std::memcpy(dst.Row(static_cast<int>(y + row)) + (x + s.x0), src.Row(static_cast<int>(row)) + s.x0, bytes);
}

PixelClones void DrawKeyed(Bitmap& dst, int x, int y, const Bitmap& src, int sx, int sy, int w, int h,
                           uint32_t keyPixel) {
    // Keep the source rectangle inside the picture first, moving the drawing with it.
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min(w, src.Width - sx);
    h = std::min(h, src.Height - sy);
    if (w <= 0 || h <= 0) return;
    const Span s = Clip(x, y, w, h, dst.Width, dst.Height);
    if (s.Empty()) return;
    const uint32_t key = keyPixel | 0xFF000000u;
    const int n = static_cast<int>(s.x1 - s.x0);
    for (int64_t row = s.y0; row < s.y1; ++row)
        KeyedRow(dst.Row(static_cast<int>(y + row)) + (x + s.x0), src.Row(static_cast<int>(sy + row)) + sx + s.x0, n,
                 key);
}
