// The changed rectangle between frames.
#include "media/Canvas.h"

#include <algorithm>
#include <cstring>

namespace {
// Whether row y of `next` differs from the last frame; `first` and `last` then widen to take in
// the differing columns.
bool RowDiffers(const Bitmap& shown, const Bitmap& next, int y, int& first, int& last) {
    const uint32_t* n = next.Row(y);
    const int inside = y < shown.Height ? std::min(next.Width, shown.Width) : 0;
    const uint32_t* s = inside ? shown.Row(y) : nullptr;
    if (inside == next.Width && std::memcmp(n, s, sizeof *n * static_cast<std::size_t>(inside)) == 0) return false;
    int lo = -1, hi = -1;
    for (int x = 0; x < inside; ++x)
        if (n[x] != s[x]) {
            if (lo < 0) lo = x;
            hi = x;
        }
    if (inside < next.Width) {
        if (lo < 0) lo = inside;
        hi = next.Width - 1;
    }
    if (lo < 0) return false;
    first = std::min(first, lo);
    last = std::max(last, hi);
    return true;
}
}  // namespace

Area Canvas::Changed(const Bitmap& next) const {
    int top = -1, bottom = -1, first = next.Width, last = -1;
    for (int y = 0; y < next.Height; ++y)
        if (RowDiffers(last_, next, y, first, last)) {
            if (top < 0) top = y;
            bottom = y;
        }
    if (top < 0) return {};
    return {first, top, last - first + 1, bottom - top + 1};
}

void Canvas::Lay(const Bitmap& next, Area area) {
    width_ = std::max(width_, next.Width);
    height_ = std::max(height_, next.Height);
    if (next.Width != last_.Width || next.Height != last_.Height) {
        last_ = next;  // outside `area` the screen already shows these pixels
        return;
    }
    for (int y = area.Y; y < area.Y + area.H; ++y) std::copy_n(next.Row(y) + area.X, area.W, last_.Row(y) + area.X);
}
