// What a viewer of an animated GIF shows after the frames so far: each frame is laid over the
// last, so only the rectangle that changed needs to be stored.
#pragma once

#include "graphics/Bitmap.h"

struct Area {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W == 0 || H == 0; }
};

// Only the last frame is kept, not the whole logical screen: the screen is as wide as the widest
// frame and as high as the highest, which together can be more than a bitmap may hold ("tela 4096
// 4096", then "tela 16384 1024"). Inside the last frame the viewer shows exactly its pixels; what
// lies outside it is left over from older frames, which a larger frame simply covers again.
class Canvas {
public:
    // The smallest rectangle of `next` that differs from what is shown: its pixels outside the
    // last frame count as different, the screen outside `next` as unchanged. Empty when nothing
    // changed.
    Area Changed(const Bitmap& next) const;
    // Lays `area` of `next` over the screen, which grows to hold it.
    void Lay(const Bitmap& next, Area area);
    // The logical screen.
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Bitmap last_;  // the pixels of the screen inside the last frame
    int width_ = 0, height_ = 0;
};
