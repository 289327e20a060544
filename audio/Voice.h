// One voice of the synthesizer: its wave, the note it plays and that note's envelope, giving one
// sample at a time.
#pragma once
#include <cstdint>

#include "audio/Envelope.h"
#include "audio/Waves.h"

namespace audio {

class Voice {
public:
    // A voice's share of the 16-bit range, so that four of them together stay inside it.
    static constexpr int32_t kShare = 4;
    static constexpr int32_t kPeak = kWavePeak / kShare;

    // For the notes that follow; the wave changes at once, also under a sounding note.
    void SetWave(Wave wave, int dutyPercent, int64_t attack, int64_t release);
    // A note of `length` samples at `volume` (0 to 100) that takes the voice over from what it
    // played. Attack and release, never shorter than `shortestRamp` so that the note neither starts
    // nor ends with a click, share a note too short for both.
    void Play(uint32_t step, int64_t length, int volume, int64_t shortestRamp);
    void Hush(int64_t ramp) { envelope_.Fade(ramp); }
    int32_t Next();

private:
    int32_t WaveLevel() const;
    void Advance();

    Wave wave_ = Wave::Square;
    uint32_t highUntil_ = 0x80000000u;
    int64_t attack_ = 0, release_ = 0;
    uint32_t phase_ = 0, step_ = 0;
    uint32_t noisePhase_ = 0;
    NoiseSource noise_;
    int32_t gain_ = 0;  // the volume, kFull for 100
    Envelope envelope_;
};

}  // namespace audio
