// The bursts of shown frames and the diffing of complete ones.
#include "media/GifFrames.h"

#include <algorithm>

namespace {
// Rounds to the nearest unit: 14 ms gives 1, 15 ms gives 2.
int64_t InGifTime(int64_t ms) { return (ms + GifTick / 2) / GifTick; }
}  // namespace

TimedFrame FrameBursts::Show(const Bitmap& screen, int64_t ms, const Fresh& fresh) {
    TimedFrame done;
    if (screen.Empty()) return done;
    const int64_t at = InGifTime(ms);
    // Measured from the start of the pending frame, which a replacement does not move: pictures at
    // units 0, 1 and 2 give frames at 0 and 2, the first holding the picture of unit 1.
    if (!pending_ || at >= at_ + ShortestFrame) {
        done = {std::move(pending_), at_};
        pending_ = fresh();
        at_ = at;
    }
    *pending_ = screen;
    return done;
}

int64_t FrameBursts::EndAt(int64_t ms) const { return std::max(InGifTime(ms), at_ + ShortestFrame); }

std::unique_ptr<Bitmap> KeptFrames::Take(TimedFrame frame) {
    if (!frame.picture) return nullptr;
    const Area area = canvas_.Changed(*frame.picture);
    if (area.Empty()) return std::move(frame.picture);
    // The held frame must be put before held_ and heldArea_ are overwritten; its delay runs to
    // this frame's start.
    if (held_.picture) End(frame.at);
    canvas_.Lay(*frame.picture, area);
    held_ = std::move(frame);
    heldArea_ = area;
    return nullptr;
}

bool KeptFrames::End(int64_t at) {
    if (!held_.picture) return false;
    put_(std::move(held_.picture), heldArea_, static_cast<int>(at - held_.at));
    ++count_;
    return true;
}
