// Kelvo's synthesizer: four voices mixed to 16-bit mono samples. A clock (simulated in a headless
// run, the sound device's in the window and the page) posts commands stamped with a sample time,
// and whoever plays the sound renders blocks of samples on demand; the same commands give the same
// samples however the blocks fall.
#pragma once
#include <cstddef>
#include <cstdint>

#include "audio/CommandQueue.h"
#include "audio/SoundCommand.h"
#include "audio/Voice.h"

namespace audio {

class Synth {
public:
    static constexpr int kDefaultRate = 48000;
    // Below this, a note's start and end ramps are stretched so that neither clicks.
    static constexpr int kShortestRampMs = 1;

    explicit Synth(int sampleRate = kDefaultRate) : rate_(sampleRate) {}
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    int SampleRate() const { return rate_; }

    // From one thread at a time, in the order of their times; false when too many wait unrendered.
    bool Post(const SoundCommand& command) { return queue_.Push(command); }

    // Renders the next `count` samples, each command taking effect at its sample (one stamped
    // earlier than the next sample, at the next sample). Neither allocates nor locks: the sound
    // device's thread calls it.
    void Render(int16_t* out, size_t count);
    // The samples rendered so far.
    int64_t Now() const { return now_; }

private:
    void Apply(const SoundCommand& command);
    void Mix(int16_t* out, size_t count);

    int rate_;
    int64_t now_ = 0;
    Voice voices_[kVoiceCount];
    CommandQueue queue_;
};

}  // namespace audio
