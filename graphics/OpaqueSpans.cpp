// Finding a picture's opaque runs, and drawing by them with one copy per run.
#include "graphics/OpaqueSpans.h"

#include <algorithm>
#include <cstring>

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
        if (from < to) std::memcpy(dstRow + x + from, srcRow + from, static_cast<std::size_t>(to - from) * 4);
    }
}

// The same when the whole row lands on the target: no cutting.
void CopyWholeRuns(uint32_t* dstRow, const uint32_t* srcRow, const OpaqueRun* run, const OpaqueRun* end) {
    for (; run != end; ++run) std::memcpy(dstRow + run->X, srcRow + run->X, static_cast<std::size_t>(run->Length) * 4);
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
    const bool whole = x >= 0 && x + picture.Width <= dst.Width;
    const OpaqueRun* runs = spans.Runs.data();
    for (int row = firstRow; row < endRow; ++row) {
        const OpaqueRun *first = runs + spans.RowStart[row], *end = runs + spans.RowStart[row + 1];
        if (first == end) continue;
        uint32_t* out = dst.Row(y + row);
        if (whole) CopyWholeRuns(out + x, picture.Row(row), first, end);
        else CopyRuns(out, picture.Row(row), first, end, x, dst.Width);
    }
}
