// The timing of recorded frames, and the encoder thread that diffs and writes them.
#include "media/GifRecording.h"

#include <algorithm>

namespace {
// Enough to ride out a slow frame without holding much memory (each frame is a whole screen).
constexpr std::size_t QueueLength = 8;

int64_t InGifTime(int64_t ms) { return (ms + GifTick / 2) / GifTick; }
}  // namespace

GifRecording::GifRecording(const std::string& path) : file_(path), writer_(file_) {
    encoder_ = std::thread([this] { Encode(); });
}

GifRecording::~GifRecording() {
    if (!encoder_.joinable()) return;
    Queue({nullptr, 0});
    encoder_.join();
}

std::unique_ptr<Bitmap> GifRecording::SparePicture() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return std::make_unique<Bitmap>();
    auto picture = std::move(spare_.back());
    spare_.pop_back();
    return picture;
}

void GifRecording::Queue(Frame frame) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < QueueLength; });
    queue_.push_back(std::move(frame));
    changed_.notify_all();
}

void GifRecording::Show(const Bitmap& screen, int64_t ms) {
    if (screen.Empty()) return;
    const int64_t at = InGifTime(ms);
    if (!pending_ || at >= pendingAt_ + ShortestFrame) {
        if (pending_) Queue({std::move(pending_), pendingAt_});
        pending_ = SparePicture();
        pendingAt_ = at;
    }
    *pending_ = screen;
}

int GifRecording::Finish(int64_t ms) {
    if (pending_) Queue({std::move(pending_), pendingAt_});
    endAt_ = std::max(InGifTime(ms), pendingAt_ + ShortestFrame);
    Queue({nullptr, endAt_});
    encoder_.join();
    encoder_ = std::thread();
    if (written_ > 0) file_.Commit();
    return written_;
}

GifRecording::Frame GifRecording::Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !queue_.empty(); });
    Frame next = std::move(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
    return next;
}

void GifRecording::Recycle(std::unique_ptr<Bitmap> picture) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(picture));
}

// Each frame is written once the next different one is known, since its delay comes first in the
// file. After a failure (no memory) the frames are still taken, so that Show never waits for good.
void GifRecording::Encode() {
    Canvas canvas;
    Frame held;
    Area heldArea;
    bool failed = false;
    for (Frame next = Next(); next.picture; next = Next()) {
        if (failed) continue;
        try {
            const Area area = canvas.Changed(*next.picture);
            if (area.Empty()) {  // the same picture again: the held frame lasts longer
                Recycle(std::move(next.picture));
                continue;
            }
            if (held.picture) Put(held, heldArea, next.at);
            canvas.Lay(*next.picture, area);
            held = std::move(next);
            heldArea = area;
        } catch (const std::exception&) {
            failed = true;
            file_.MarkFailed();
        }
    }
    if (failed || !held.picture || endAt_ < 0) return;
    Put(held, heldArea, endAt_);
    writer_.Close(canvas.Width(), canvas.Height());
}

void GifRecording::Put(Frame& frame, Area area, int64_t until) {
    writer_.PutFrame(*frame.picture, area.X, area.Y, area.W, area.H, static_cast<int>(until - frame.at));
    Recycle(std::move(frame.picture));
    ++written_;
}
