// A rectangle of picture pixels: what a selection holds, what a stroke's step changed.
#pragma once

#include <algorithm>
#include <cstdlib>

struct PictureArea {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W <= 0 || H <= 0; }
    bool Holds(int x, int y) const { return x >= X && y >= Y && x < X + W && y < Y + H; }
    // The area between two corner pixels, both included, in any order.
    static PictureArea Between(int x0, int y0, int x1, int y1) {
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1};
    }
    // The smallest area that holds both.
    PictureArea Joined(const PictureArea& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        const int x = std::min(X, o.X), y = std::min(Y, o.Y);
        return {x, y, std::max(X + W, o.X + o.W) - x, std::max(Y + H, o.Y + o.H) - y};
    }
};
