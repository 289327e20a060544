// The page as the interpreter's window: the canvas shows the screen, the page's timer ticks, and a
// pause waits while the page goes on.
#pragma once

#include <cstdint>
#include <vector>

#include "WindowHost.h"
#include "graphics/Bitmap.h"
#include "run/FrameCount.h"

class PageHost : public WindowHost {
public:
    void ScreenChanged() override { changed_ = true; }
    void ShowScreen() override;
    void ResizeClient(int w, int h) override;
    void Sleep(int32_t ms) override;
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override;

    // Control is back with the page: the screen shows what the script drew, if anything changed.
    void RunOver();
    // From now on the screen shows at most `frames` frames (0: no limit), as "--frames" does on
    // the command line, so that the two can be compared picture for picture.
    void LimitFrames(int64_t frames) { limit_ = frames; }

private:
    bool MayShow();
    void Paint();
    bool changed_ = false;
    int64_t limit_ = 0;
    FrameCount frames_;
    std::vector<uint32_t> rgba_;  // the screen in the byte order of the canvas
};

extern PageHost ThePage;

// A picture's pixels as a canvas takes them.
void CanvasBytes(const Bitmap& picture, std::vector<uint32_t>& rgba);
