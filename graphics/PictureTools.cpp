// The picture tools.
#include "graphics/PictureTools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// Pixel work on a bitmap that the caller owns, with nothing kept between calls. Lines test each
// pixel against the picture's edges, while rectangles and ellipses clip their loops beforehand but
// judge outlines by the unclipped shape. The flood fill, flips and canvas change work in place;
// turning and copying a part build a new bitmap.
void Plot(Bitmap& p, int x, int y, uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < p.Width && y < p.Height) p.Row(y)[x] = pixel;
}

// Whether the centre of pixel (x, y) lies within the ellipse that fills the box.
bool InEllipse(int x, int y, int x0, int y0, int x1, int y1) {
    // Both corners belong to the box, hence the + 1, which also keeps the radii above zero for
    // ordered corners. In a box from 0 to 3 the radii are 2: pixel (0, 0) gives 0.5625 + 0.5625
    // and is out, (1, 0) gives 0.0625 + 0.5625 and is in.
    const double rx = (x1 - x0 + 1) / 2.0, ry = (y1 - y0 + 1) / 2.0;
    const double dx = (x + 0.5 - x0 - rx) / rx, dy = (y + 0.5 - y0 - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
}
}  // namespace

void DrawLine(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel) {
    // 64 bits hold the difference of any two int coordinates. dy is kept negative, so one error
    // term serves both axes: (0, 0) to (3, 1) starts at 3 - 1 = 2 and plots (0, 0), (1, 0), (2,
    // 1), (3, 1).
    const int64_t dx = std::abs(int64_t{x1} - x0), dy = -std::abs(int64_t{y1} - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t error = dx + dy;
    for (;;) {
        Plot(picture, x0, y0, pixel);
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the error from before either step, so one round may move diagonally.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void DrawRectangle(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel, bool filled) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The loop limits are clipped but x0 to y1 are not, so a side beyond the picture is not drawn
    // along its border.
    const int left = std::max(x0, 0), right = std::min(x1, picture.Width - 1);
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.Height - 1); ++y)
        for (int x = left; x <= right; ++x)
            if (filled || x == x0 || x == x1 || y == y0 || y == y1) picture.Row(y)[x] = pixel;
}

void DrawEllipse(Bitmap& picture, int x0, int y0, int x1, int y1, uint32_t pixel, bool filled) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = std::max(y0, 0); y <= std::min(y1, picture.Height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, picture.Width - 1); ++x) {
            if (!InEllipse(x, y, x0, y0, x1, y1)) continue;
            // Neighbours are tested against the ellipse, not the picture, so a clipped ellipse
            // gets no outline where the picture cuts it.
            const bool edge = !InEllipse(x - 1, y, x0, y0, x1, y1) || !InEllipse(x + 1, y, x0, y0, x1, y1) ||
                              !InEllipse(x, y - 1, x0, y0, x1, y1) || !InEllipse(x, y + 1, x0, y0, x1, y1);
            if (filled || edge) picture.Row(y)[x] = pixel;
        }
}

int64_t FloodFill(Bitmap& picture, int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return 0;
    const uint32_t old = picture.At(x, y);
    // Without this, painted pixels would still count as the old colour and rows could seed each
    // other without end.
    if (old == pixel) return 0;
    int64_t changed = 0;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        uint32_t* row = picture.Row(sy);
        // Another span may have painted this seed since it was pushed.
        if (row[sx] != old) continue;
        int left = sx, right = sx;
        while (left > 0 && row[left - 1] == old) --left;
        while (right + 1 < picture.Width && row[right + 1] == old) ++right;
        for (int i = left; i <= right; ++i) row[i] = pixel;
        changed += right - left + 1;
        // One seed for each run of the old colour above and below the filled span.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= picture.Height) continue;
            const uint32_t* next = picture.Row(ny);
            // A run that began left of the span is seeded at `left`, and its full width is found
            // when the seed is popped.
            for (int i = left; i <= right; ++i)
                if (next[i] == old && (i == left || next[i - 1] != old)) stack.emplace_back(i, ny);
        }
    }
    return changed;
}

void FlipLeftRight(Bitmap& picture) {
    for (int y = 0; y < picture.Height; ++y) std::reverse(picture.Row(y), picture.Row(y) + picture.Width);
}

void FlipUpDown(Bitmap& picture) {
    // Half the rows suffice, as each swap settles two; with 5 rows, row 2 stays.
    for (int y = 0; y < picture.Height / 2; ++y)
        std::swap_ranges(picture.Row(y), picture.Row(y) + picture.Width, picture.Row(picture.Height - 1 - y));
}

Bitmap TurnQuarters(const Bitmap& picture, int turns) {
    // The remainder of a negative number is negative or zero in C++, so -1 becomes 3.
    turns = ((turns % 4) + 4) % 4;
    Bitmap out;
    out.FillColour = picture.FillColour;
    const bool across = turns % 2 == 1;
    out.SetSize(across ? picture.Height : picture.Width, across ? picture.Width : picture.Height);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const int w = picture.Width, h = picture.Height;
            // One turn takes (x, y) to (h - 1 - y, x): in a 3 by 2 picture, (0, 0) goes to (1, 0),
            // the top right of the 2 by 3 result.
            const int nx = turns == 0 ? x : turns == 1 ? h - 1 - y : turns == 2 ? w - 1 - x : y;
            const int ny = turns == 0 ? y : turns == 1 ? x : turns == 2 ? h - 1 - y : w - 1 - x;
            out.Row(ny)[nx] = picture.At(x, y);
        }
    return out;
}

Bitmap CopyPart(const Bitmap& picture, int x, int y, int w, int h) {
    // Both edges are clamped, so a part that starts outside is cut, not shifted: x = -2 with w = 5
    // gives columns 0 to 2. The far edge is never below the near one, so a part wholly outside has
    // size 0.
    const int left = std::clamp(x, 0, picture.Width), top = std::clamp(y, 0, picture.Height);
    const int right = std::clamp(x + std::max(w, 0), left, picture.Width);
    const int bottom = std::clamp(y + std::max(h, 0), top, picture.Height);
    Bitmap part;
    part.SetSize(right - left, bottom - top);
    for (int row = top; row < bottom; ++row)
        std::copy(picture.Row(row) + left, picture.Row(row) + right, part.Row(row - top));
    return part;
}

void ResizeCanvas(Bitmap& picture, int w, int h, uint32_t fill) {
    // Set before the size, so that the pixels gained take this colour.
    picture.FillColour = fill;
    picture.SetSize(w, h);
}
