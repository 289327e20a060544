// An animated GIF of the frames that the screen shows, each for as long as it was shown: the
// window's recording and the command line's --gif. Frames are encoded on a thread of their own,
// so that whoever shows them waits only for a copy of the picture.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files/SafeFile.h"
#include "graphics/Bitmap.h"
#include "media/Canvas.h"
#include "media/ImageWriter.h"

// GIF counts time in hundredths of a second, and viewers play a frame shorter than two of them
// far slower than stored. A frame shown sooner than that after the one before takes that one's
// place instead (at that one's time), so the last picture of every burst is the one that stays.
constexpr int64_t GifTick = 10;       // milliseconds in a GIF time unit
constexpr int64_t ShortestFrame = 2;  // in GIF time units

class GifRecording {
public:
    // Starts the file. Throws ScriptError "Cannot create file %s".
    explicit GifRecording(const std::string& path);
    // Without Finish, nothing is written and an older file of that name stays as it was.
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // The screen, shown at `ms` milliseconds (never earlier than the frame before). A picture
    // like the one before it adds nothing.
    void Show(const Bitmap& screen, int64_t ms);
    // The last frame lasts until `ms` (at least the shortest frame); the file is completed and put in
    // place. Returns the number of frames it holds; with none, no file is written. Throws ScriptError
    // "Cannot create file %s".
    int Finish(int64_t ms);

private:
    struct Frame {
        std::unique_ptr<Bitmap> picture;  // null: the end, at `at`
        int64_t at = 0;                   // in GIF time units
    };
    void Queue(Frame frame);
    Frame Next();
    std::unique_ptr<Bitmap> SparePicture();
    void Recycle(std::unique_ptr<Bitmap> picture);
    void Encode();
    void Put(Frame& frame, Area area, int64_t until);

    SafeFile file_;
    GifWriter writer_;
    // The frame shown last, which a frame shown soon after replaces (the showing thread's own).
    std::unique_ptr<Bitmap> pending_;
    int64_t pendingAt_ = 0;
    // When the last frame ends, set by Finish before the end is queued; -1: abandoned.
    int64_t endAt_ = -1;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_;                     // frames for the encoder, oldest first
    std::vector<std::unique_ptr<Bitmap>> spare_;  // pictures that the encoder is done with
    int written_ = 0;                             // the encoder's count, read once it has ended
    std::thread encoder_;
};
