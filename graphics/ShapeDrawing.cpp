// Shapes in one colour, clipped row by row so that only the pixels inside the bitmap are visited.
#include "graphics/ShapeDrawing.h"

#include <algorithm>
#include <cmath>

namespace {
// The pixels x0 to x1 of row y, clipped.
void Span(Bitmap& b, int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
    if (y < 0 || y >= b.Height) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, b.Width - 1);
    if (x0 > x1) return;
    std::fill(b.Row(static_cast<int>(y)) + x0, b.Row(static_cast<int>(y)) + x1 + 1, pixel);
}

// The largest d with d * d <= n (n >= 0).
int64_t SquareRootDown(int64_t n) {
    int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (d > 0 && d * d > n) --d;
    while ((d + 1) * (d + 1) <= n) ++d;
    return d;
}

// Half the width of the disc's row dy rows from the centre, or -1 past the disc.
int64_t HalfWidth(int64_t r, int64_t dy) {
    const int64_t left = r * r + r - dy * dy;
    return left < 0 ? -1 : SquareRootDown(left);
}

// The first and last rows of the disc inside the bitmap.
bool DiscRows(const Bitmap& b, int64_t cy, int64_t r, int64_t& top, int64_t& bottom) {
    top = std::max<int64_t>(cy - r, 0);
    bottom = std::min<int64_t>(cy + r, b.Height - 1);
    return r >= 0 && top <= bottom;
}

// round(t * d / n) for 0 <= t <= n, n > 0, halves away from zero; exact for any 32-bit operands.
int64_t Along(int64_t t, int64_t d, int64_t n) {
    const __int128 q = (static_cast<__int128>(2) * t * (d < 0 ? -d : d) + n) / (2 * static_cast<__int128>(n));
    return d < 0 ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}
}  // namespace

void DrawDot(Bitmap& b, int64_t x, int64_t y, uint32_t pixel) { Span(b, y, x, x, pixel); }

void DrawLine(Bitmap& b, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t pixel) {
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int64_t steps = alongX ? std::abs(dx) : std::abs(dy);
    if (steps == 0) return DrawDot(b, x1, y1, pixel);
    // Only the steps whose coordinate on the longer axis lies inside the bitmap are visited.
    const int64_t start = alongX ? x1 : y1, toward = alongX ? dx : dy;
    const int64_t size = alongX ? b.Width : b.Height;
    int64_t first = toward > 0 ? -start : start - (size - 1);
    int64_t last = toward > 0 ? size - 1 - start : start;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, steps);
    const int64_t sign = toward > 0 ? 1 : -1;
    for (int64_t t = first; t <= last; ++t) {
        const int64_t major = start + sign * t;
        if (alongX) DrawDot(b, major, y1 + Along(t, dy, steps), pixel);
        else DrawDot(b, x1 + Along(t, dx, steps), major, pixel);
    }
}

void FillBox(Bitmap& b, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t pixel) {
    if (w <= 0 || h <= 0) return;
    const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(y + h - 1, b.Height - 1);
    for (int64_t row = top; row <= bottom; ++row) Span(b, row, x, x + w - 1, pixel);
}

void OutlineBox(Bitmap& b, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t pixel) {
    if (w <= 0 || h <= 0) return;
    FillBox(b, x, y, w, 1, pixel);
    FillBox(b, x, y + h - 1, w, 1, pixel);
    FillBox(b, x, y, 1, h, pixel);
    FillBox(b, x + w - 1, y, 1, h, pixel);
}

void FillDisc(Bitmap& b, int64_t cx, int64_t cy, int64_t r, uint32_t pixel) {
    int64_t top = 0, bottom = 0;
    if (!DiscRows(b, cy, r, top, bottom)) return;
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t half = HalfWidth(r, y - cy);
        Span(b, y, cx - half, cx + half, pixel);
    }
}

void OutlineDisc(Bitmap& b, int64_t cx, int64_t cy, int64_t r, uint32_t pixel) {
    int64_t top = 0, bottom = 0;
    if (!DiscRows(b, cy, r, top, bottom)) return;
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t half = HalfWidth(r, y - cy);
        // Inside the narrower of the rows above and below, a pixel has the disc on all four sides.
        const int64_t inner = std::min(HalfWidth(r, y - 1 - cy), HalfWidth(r, y + 1 - cy));
        const int64_t from = std::min(inner + 1, half);
        Span(b, y, cx - half, cx - from, pixel);
        Span(b, y, cx + from, cx + half, pixel);
    }
}
