// The back buffer and what a flip leaves it owing.
#include "graphics/BackBuffer.h"

#include <utility>

#include "Unit5.h"

namespace {
Bitmap back;
// The back buffer's pixels are those of Screen, whose memory it gave away at the last flip.
bool owesScreen = false;
}  // namespace

void SettleBackBuffer() {
    if (!std::exchange(owesScreen, false)) return;
    CopyOpaque(back, 0, 0, Screen);
}

Bitmap& BackBuffer() {
    SettleBackBuffer();
    return back;
}

std::size_t BackBufferPixelCount() { return back.Pixels.size(); }

Bitmap& BackBufferToOverwrite() {
    owesScreen = false;
    return back;
}

void FlipBackBuffer() {
    if (owesScreen) return;  // nothing was drawn since the last flip: the screen shows the back buffer
    if (Screen.Width != back.Width || Screen.Height != back.Height) {
        CopyOpaque(Screen, 0, 0, back);
        return;
    }
    Screen.Pixels.swap(back.Pixels);
    owesScreen = true;
}
