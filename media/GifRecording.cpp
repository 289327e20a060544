// The encoder thread that diffs and writes recorded frames.
#include "media/GifRecording.h"

namespace {
// Enough to ride out a slow frame without holding much memory (each frame is a whole screen).
constexpr std::size_t QueueLength = 8;
}  // namespace

// The thread starts in the body, once every member that Encode uses has been constructed.
GifRecording::GifRecording(const std::string& path) : file_(path), writer_(file_) {
    encoder_ = std::thread([this] { Encode(); });
}

// After Finish the thread is no longer joinable and nothing is left to do. Otherwise the empty
// frame ends Encode's loop with endAt_ still -1, so the writer's Close is skipped, and Commit is
// not reached.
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
    // Holds the caller back while eight frames wait. Next waits on the same condition variable for
    // the opposite state, so both sides notify after each change.
    changed_.wait(lock, [this] { return queue_.size() < QueueLength; });
    queue_.push_back(std::move(frame));
    changed_.notify_all();
}

void GifRecording::Show(const Bitmap& screen, int64_t ms) {
    Frame done = bursts_.Show(screen, ms, [this] { return SparePicture(); });
    if (done.picture) Queue(std::move(done));
}

int GifRecording::Finish(int64_t ms) {
    Frame last = bursts_.Last();
    if (last.picture) Queue(std::move(last));
    // Last has moved the picture out but left the start time, which EndAt still needs. Queueing
    // the end under the mutex afterwards makes endAt_ visible to the encoder.
    endAt_ = bursts_.EndAt(ms);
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

// After a failure (no memory) the frames are still taken, so that Show never waits for good.
void GifRecording::Encode() {
    KeptFrames kept([this](std::unique_ptr<Bitmap> picture, Area area, int delay) {
        writer_.PutFrame(*picture, area.X, area.Y, area.W, area.H, delay);
        Recycle(std::move(picture));
    });
    bool failed = false;
    for (Frame next = Next(); next.picture; next = Next()) {
        if (failed) continue;
        try {
            if (auto spare = kept.Take(std::move(next))) Recycle(std::move(spare));
        } catch (const std::exception&) {
            failed = true;
            file_.MarkFailed();
        }
    }
    // End puts the frame still held, which no later frame has pushed out; it returns false when
    // none was kept.
    if (!failed && endAt_ >= 0 && kept.End(endAt_)) writer_.Close(kept.Width(), kept.Height());
    written_ = kept.Count();
}
