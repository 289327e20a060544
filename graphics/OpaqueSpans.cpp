// Finding a picture's opaque runs, and drawing by them with one copy per run.
#include "graphics/OpaqueSpans.h"

#include <algorithm>
#include <cstring>

namespace {
// Opaque pixels are compared whole, as DrawKeyed compares them.
uint32_t Opaque(uint32_t keyPixel) { return keyPixel | 0xFF000000u; }

// Four pixels at a time, in a vector register of every build (SSE2, NEON, WebAssembly's SIMD),
// without a call: a sprite's runs are short, and a call of memcpy for each costs more than the copy
// itself where memcpy is not built in (WebAssembly). No loop copies single pixels, which the
// compiler would turn back into a call of memcpy.
using FourPixels = uint32_t __attribute__((vector_size(16)));

inline void CopyFour(uint32_t* __restrict out, const uint32_t* __restrict in) {
    FourPixels v;
    std::memcpy(&v, in, sizeof v);
    std::memcpy(out, &v, sizeof v);
}

#ifdef __wasm__
// n >= 4 pixels. WebAssembly: eight pixels a step, so that the compiler does not see a plain copy
// loop and make it a memory.copy, whose fixed cost in the engine outweighs a sprite's short run.
inline void CopyGroups(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        CopyFour(out + i, in + i);
        CopyFour(out + i + 4, in + i + 4);
    }
    if (i + 4 <= n) {
        CopyFour(out + i, in + i);
        i += 4;
    }
    if (i < n) CopyFour(out + n - 4, in + n - 4);
}
#else
// n >= 4 pixels: whole groups of four, then the last four again, overlapping, for the rest.
inline void CopyGroups(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) CopyFour(out + i, in + i);
    if (i < n) CopyFour(out + n - 4, in + n - 4);
}
#endif

// A run of n pixels (source and target never overlap); a run shorter than four pixel by pixel.
inline void CopyRun(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
    if (n >= 4) {
        CopyGroups(out, in, n);
        return;
    }
    out[0] = in[0];
    if (n > 1) out[1] = in[1];
    if (n > 2) out[2] = in[2];
}

// The runs of one row of `dst`, the picture's row starting at dst column x, cut to columns
// [0, dstWidth) of the target.
void CopyRuns(uint32_t* dstRow, const uint32_t* srcRow, const OpaqueRun* run, const OpaqueRun* end, int x,
              int dstWidth) {
    const int left = -x, right = dstWidth - x;  // the picture's columns that land on the target
    for (; run != end; ++run) {
        const int from = std::max(run->X, left), to = std::min(run->X + run->Length, right);
        if (from < to) CopyRun(dstRow + x + from, srcRow + from, to - from);
    }
}

// The same when the whole row lands on the target: no cutting.
void CopyWholeRuns(uint32_t* dstRow, const uint32_t* srcRow, const OpaqueRun* run, const OpaqueRun* end) {
    for (; run != end; ++run) CopyRun(dstRow + run->X, srcRow + run->X, run->Length);
}
}  // namespace

bool OpaqueSpans::Fit(const Bitmap& picture, uint32_t keyPixel) const {
    return Source == picture.Pixels.data() && Width == picture.Width && Height == picture.Height &&
           KeyPixel == Opaque(keyPixel);
}

OpaqueSpans FindOpaqueSpans(const Bitmap& picture, uint32_t keyPixel) {
    OpaqueSpans s;
    s.Source = picture.Pixels.data();
    s.Width = picture.Width;
    s.Height = picture.Height;
    s.KeyPixel = Opaque(keyPixel);
    s.RowStart.reserve(static_cast<std::size_t>(picture.Height) + 1);
    for (int y = 0; y < picture.Height; ++y) {
        s.RowStart.push_back(static_cast<uint32_t>(s.Runs.size()));
        const uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width;) {
            if (row[x] == s.KeyPixel) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.Width && row[x] != s.KeyPixel) ++x;
            s.Runs.push_back({start, x - start});
        }
    }
    s.RowStart.push_back(static_cast<uint32_t>(s.Runs.size()));
    return s;
}

void DrawSpans(Bitmap& dst, int x, int y, const Bitmap& picture, const OpaqueSpans& spans) {
    const int firstRow = std::max(0, -y), endRow = std::min(picture.Height, dst.Height - y);
    if (firstRow >= endRow || x >= dst.Width || x + picture.Width <= 0) return;
    // Held in locals: the pixels written could otherwise be taken to change these fields.
    const bool whole = x >= 0 && x + picture.Width <= dst.Width;
    const int dstWidth = dst.Width, srcWidth = picture.Width;
    uint32_t* const target = dst.Pixels.data();
    const uint32_t* const source = picture.Pixels.data();
    const OpaqueRun* const runs = spans.Runs.data();
    const uint32_t* const rowStart = spans.RowStart.data();
    for (int row = firstRow; row < endRow; ++row) {
        const OpaqueRun *first = runs + rowStart[row], *end = runs + rowStart[row + 1];
        uint32_t* out = target + static_cast<std::size_t>(y + row) * dstWidth;
        const uint32_t* in = source + static_cast<std::size_t>(row) * srcWidth;
        if (whole) CopyWholeRuns(out + x, in, first, end);
        else CopyRuns(out, in, first, end, x, dstWidth);
    }
}
