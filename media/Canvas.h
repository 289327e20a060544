// What a viewer of an animated GIF shows after the frames so far: each frame is laid over the
// last, so only the rectangle that changed needs to be stored.
#pragma once

#include "graphics/Bitmap.h"

struct Area {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W == 0 || H == 0; }
};

class Canvas {
public:
    // The smallest rectangle of `next` that differs from what is shown: its pixels outside the
    // canvas count as different, the canvas outside `next` as unchanged. Empty when nothing changed.
    Area Changed(const Bitmap& next) const;
    // Lays `area` of `next` over the canvas, which grows to hold it.
    void Lay(const Bitmap& next, Area area);
    int Width() const { return shown_.Width; }
    int Height() const { return shown_.Height; }

private:
    Bitmap shown_;
};
