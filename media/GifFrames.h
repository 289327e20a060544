// Which of the frames shown an animated GIF keeps, and how long each lasts: the rules that the
// window's recording, --gif and the page's "record" share. Plain C++, no GIF library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/Bitmap.h"
#include "media/Canvas.h"

// GIF counts time in hundredths of a second, and viewers play a frame shorter than two of them
// far slower than stored. A frame shown sooner than that after the one before takes that one's
// place instead (at that one's time), so the last picture of every burst is the one that stays.
constexpr int64_t GifTick = 10;       // milliseconds in a GIF time unit
constexpr int64_t ShortestFrame = 2;  // in GIF time units

// A picture that begins a frame at `at`, in GIF time units; no picture: none.
struct TimedFrame {
    std::unique_ptr<Bitmap> picture;
    int64_t at = 0;
};

// Where frames are shown: bursts of frames become one.
class FrameBursts {
public:
    using Fresh = std::function<std::unique_ptr<Bitmap>()>;
    // The screen, shown at `ms` milliseconds (never earlier than the frame before). When it begins a
    // frame of its own, the frame before it is complete and returned; `fresh` gives the picture that
    // the new one is copied into.
    TimedFrame Show(const Bitmap& screen, int64_t ms, const Fresh& fresh);
    // The last frame, complete (no picture when none was shown).
    TimedFrame Last() { return {std::move(pending_), at_}; }
    // When the last frame ends in a recording that ends at `ms`: then, and at least the shortest frame
    // after it began.
    int64_t EndAt(int64_t ms) const;

private:
    std::unique_ptr<Bitmap> pending_;  // the frame shown last, which a frame shown soon after replaces
    int64_t at_ = 0;
};

// Where frames are stored: a picture like the one before adds nothing (that one lasts longer), and
// a frame is put, with only the rectangle that changed, once the next different one is known,
// since its delay comes first in the file.
class KeptFrames {
public:
    // `area` of `picture` at its place, shown for `delay` GIF time units; the picture is then free.
    using Put = std::function<void(std::unique_ptr<Bitmap> picture, Area area, int delay)>;
    explicit KeptFrames(Put put) : put_(std::move(put)) {}

    // The next complete frame. Returns its picture when it adds nothing, for reuse.
    std::unique_ptr<Bitmap> Take(TimedFrame frame);
    // The last frame lasts until `at`; false when no frame was kept.
    bool End(int64_t at);
    int Count() const { return count_; }
    // The logical screen: as wide as the widest frame and as high as the highest.
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }

private:
    Put put_;
    Canvas canvas_;
    TimedFrame held_;
    Area heldArea_;
    int count_ = 0;
};
