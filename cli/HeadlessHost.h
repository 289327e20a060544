// What the interpreter asks of a window, given without one: a simulated clock that "pause" moves on
// instead of sleeping, the frames that the screen shows on that clock, and the timer's ticks.
#pragma once

#include <cstdint>
#include <optional>

#include "Unit5.h"
#include "run/FrameCount.h"
#include "run/RunOutcome.h"

class GifRecording;

class HeadlessHost : public WindowHost {
public:
    struct Length {
        std::optional<int64_t> frames;  // the run ends before a frame beyond this many
        std::optional<int64_t> until;   // in milliseconds: the clock never passes it
        bool ticks = false;             // the timer ticks after the main program, up to `until`
    };
    // `gif` (may be null) receives every frame shown.
    HeadlessHost(Length length, GifRecording* gif);

    void ScreenChanged() override {}
    void ShowScreen() override { Show(); }
    void ResizeClient(int, int) override {}
    void Sleep(int32_t ms) override;
    void ApplyTimer(bool enabled, uint32_t interval, bool restart) override;

    // The screen is shown now, as after every return to the event loop: a picture unlike the one
    // shown before is a new frame. Stops the run (RunStopped) instead of showing one frame too many.
    void Show();
    int64_t Now() const { return now_; }
    // The frames shown so far (counted only with --frames or --gif).
    int64_t Frames() const { return frames_.Count(); }
    // Moves the clock to the next tick due no later than the run's end, or says there is none:
    // then a timer still ticking has the clock run out to the end.
    bool AdvanceToTick();
    // After the tick's section: schedules the following one.
    void TickDone();

private:
    bool WatchesFrames() const { return gif_ || length_.frames; }
    Length length_;
    GifRecording* gif_;
    int64_t now_ = 0;
    FrameCount frames_;  // kept only when frames are counted or recorded
    bool ticking_ = false;
    uint32_t interval_ = 0;
    int64_t nextTick_ = 0;
    uint64_t starts_ = 0;  // bumped whenever the timer's period restarts
    uint64_t tickStarts_ = 0;
};
