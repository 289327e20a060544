// Finding a picture's opaque runs, and drawing by them with one copy per run.
#include "graphics/OpaqueSpans.h"

#include <algorithm>

#include "graphics/SpanCopy.h"

namespace {
// Opaque pixels are compared whole, as DrawKeyed compares them.
uint32_t Opaque(uint32_t keyPixel) { return keyPixel | 0xFF000000u; }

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
    s.Pieces.Cut = static_cast<int64_t>(picture.Width) * picture.Height <= MaxPiecedPixels;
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
            if (s.Pieces.Cut) CutRun(s.Pieces, picture.Width, y, start, x - start);
        }
    }
    s.RowStart.push_back(static_cast<uint32_t>(s.Runs.size()));
    return s;
}

void DrawSpans(Bitmap& dst, int x, int y, const Bitmap& picture, const OpaqueSpans& spans) {
    const int firstRow = std::max(0, -y), endRow = std::min(picture.Height, dst.Height - y);
    if (firstRow >= endRow || x >= dst.Width || x + picture.Width <= 0) return;
    const bool whole = x >= 0 && x + picture.Width <= dst.Width;
    // Wholly on the target, as most sprites are: the pieces, in loops that test nothing per run.
    if (whole && firstRow == 0 && endRow == picture.Height && spans.Pieces.Cut) {
        DrawPieces(dst.Row(y) + x, dst.Width, picture.Pixels.data(), spans.Width, spans.Pieces);
        return;
    }
    // Held in locals: the pixels written could otherwise be taken to change these fields.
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
