// Telling one shown picture from the next.
#include "run/FrameCount.h"

#include <cstring>

// Compares a picture with a copy of the last one taken, sizes first, so that memcmp reads equally
// many pixels from both.
bool FrameCount::IsNew(const Bitmap& screen) const {
    if (screen.Empty()) return false;
    return screen.Width != shown_.Width || screen.Height != shown_.Height ||
           std::memcmp(screen.Pixels.data(), shown_.Pixels.data(), screen.Pixels.size() * sizeof(uint32_t)) != 0;
}

void FrameCount::Take(const Bitmap& screen) {
    shown_ = screen;
    ++frames_;
}
