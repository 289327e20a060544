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
#include "media/GifFrames.h"
#include "media/ImageWriter.h"

// Which frames are kept, and for how long, is GifFrames's: here they are encoded.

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
    // A frame for the encoder; no picture: the end.
    using Frame = TimedFrame;
    void Queue(Frame frame);
    Frame Next();
    std::unique_ptr<Bitmap> SparePicture();
    void Recycle(std::unique_ptr<Bitmap> picture);
    void Encode();

    SafeFile file_;
    GifWriter writer_;
    FrameBursts bursts_;  // the showing thread's own
    // When the last frame ends, set by Finish before the end is queued; -1: abandoned.
    int64_t endAt_ = -1;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_;                     // frames for the encoder, oldest first
    std::vector<std::unique_ptr<Bitmap>> spare_;  // pictures that the encoder is done with
    int written_ = 0;                             // the encoder's count, read once it has ended
    std::thread encoder_;
};
