// The frames that a run shows: a picture unlike the one shown before is a new frame. Shared by the
// headless run and the page, so that "--frames N" means the same picture in both.
#pragma once

#include <cstdint>

#include "graphics/Bitmap.h"

class FrameCount {
public:
    // Whether showing `screen` now would be a new frame (before anything is drawn, nothing is).
    bool IsNew(const Bitmap& screen) const;
    // `screen` is shown as the next frame.
    void Take(const Bitmap& screen);
    int64_t Count() const { return frames_; }

private:
    Bitmap shown_;
    int64_t frames_ = 0;
};
