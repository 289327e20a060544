// The screen on the canvas, the timer and the pause, through the page's script (kelvo.js).
#include "web/glue/PageHost.h"

#include <emscripten.h>

#include "Unit5.h"
#include "run/RunOutcome.h"
#include "web/glue/Interrupt.h"

PageHost ThePage;

// clang-format off
EM_JS(void, PaintCanvas, (const uint32_t* rgba, int w, int h), {
    Module.kelvoPage.paint(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});
EM_JS(void, ResizePage, (int w, int h), { Module.kelvoPage.resize(w, h); });
EM_JS(void, SetPageTimer, (bool enabled, uint32_t interval, bool restart), {
    Module.kelvoPage.timer(enabled, interval >>> 0, restart);
});
// clang-format on

// The script's pixels are 0xFFRRGGBB, a canvas takes its bytes R, G, B, A.
void CanvasBytes(const Bitmap& picture, std::vector<uint32_t>& rgba) {
    const std::size_t n = picture.Pixels.size();
    rgba.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t p = picture.Pixels[i];
        rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

void PageHost::Paint() {
    changed_ = false;
    CanvasBytes(Screen, rgba_);
    PaintCanvas(rgba_.data(), Screen.Width, Screen.Height);
}

// Counts the frame when frames are limited; false when it would be one too many.
bool PageHost::MayShow() {
    if (!limit_ || !frames_.IsNew(Screen)) return true;
    if (frames_.Count() == limit_) return false;
    frames_.Take(Screen);
    return true;
}

void PageHost::ShowScreen() {
    if (!MayShow()) throw RunStopped{RunOutcome::Kind::FrameLimit};
    if (!Screen.Empty()) Paint();
}

// Past the frame limit the screen still shows what the run drew before it ended, as the window
// does when an abandoned run gives control back (and as the command line's picture holds).
void PageHost::RunOver() {
    if (!(changed_ || limit_) || Screen.Empty()) return;
    MayShow();
    Paint();
}

void PageHost::ResizeClient(int w, int h) { ResizePage(w, h); }

void PageHost::Sleep(int32_t ms) { WaitWithPage(ms); }

void PageHost::ApplyTimer(bool enabled, uint32_t interval, bool restart) { SetPageTimer(enabled, interval, restart); }
