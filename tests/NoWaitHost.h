// A host that forwards everything to the window but adds "pause" up instead of sleeping, so that
// scripts with pauses run in the window at full speed.
#pragma once

#include <vector>

#include "Unit5.h"

class NoWaitHost : public WindowHost {
public:
    explicit NoWaitHost(WindowHost* window) : window_(window) {}
    void ScreenChanged() override { window_->ScreenChanged(); }
    void ShowScreen() override { window_->ShowScreen(); }
    void ResizeClient(int w, int h) override { window_->ResizeClient(w, h); }
    void Sleep(int32_t ms) override {
        slept += ms;
        if (keepFrames) frames.push_back(Screen);
    }
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override {
        window_->ApplyTimer(enabled, interval, restart);
    }
    int64_t slept = 0;
    bool keepFrames = false;  // note the screen at every "pause"
    std::vector<Bitmap> frames;

private:
    WindowHost* window_;
};
