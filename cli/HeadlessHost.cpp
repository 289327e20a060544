// The simulated clock and the frames of a headless run.
#include "cli/HeadlessHost.h"

#include <algorithm>

#include "media/GifRecording.h"

HeadlessHost::HeadlessHost(Length length, GifRecording* gif) : length_(length), gif_(gif) {}

void HeadlessHost::Sleep(int32_t ms) {
    now_ += ms;
    if (length_.until && now_ > *length_.until) {
        now_ = *length_.until;
        throw RunStopped{RunOutcome::Kind::TimeLimit};
    }
}

void HeadlessHost::Show() {
    // Before anything is drawn the window shows no picture at all: no frame.
    if (!WatchesFrames() || !frames_.IsNew(Screen)) return;
    if (length_.frames && frames_.Count() == *length_.frames) throw RunStopped{RunOutcome::Kind::FrameLimit};
    frames_.Take(Screen);
    if (gif_) gif_->Show(Screen, now_);
}

// As the window's timer: a period restarts when the interval changes or the timer is switched on;
// interval 0 ticks never.
void HeadlessHost::ApplyTimer(bool enabled, uint32_t interval, bool restart) {
    if (!enabled || interval == 0) {
        ticking_ = false;
        return;
    }
    if (!restart && ticking_) return;
    ticking_ = true;
    interval_ = interval;
    nextTick_ = now_ + interval;
    ++starts_;
}

bool HeadlessHost::AdvanceToTick() {
    if (!ticking_ || !length_.ticks || !length_.until) return false;
    if (nextTick_ > *length_.until) {
        now_ = std::max(now_, *length_.until);
        return false;
    }
    if (nextTick_ > now_) now_ = nextTick_;
    tickStarts_ = starts_;
    return true;
}

void HeadlessHost::TickDone() {
    if (!ticking_ || starts_ != tickStarts_) return;  // switched off, or restarted by the section
    // A section that outlasts the period does not make ticks pile up: the next comes a period later.
    nextTick_ += interval_;
    if (nextTick_ < now_) nextTick_ = now_ + interval_;
}
