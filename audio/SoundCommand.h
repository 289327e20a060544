// What a script asks of the synthesizer, stamped with the sample at which it takes effect.
#pragma once
#include <cstdint>

#include "audio/Waves.h"

namespace audio {

constexpr int kVoiceCount = 4;
constexpr int kAllVoices = -1;

struct SoundCommand {
    enum class Kind : uint8_t { Play, SetWave, Hush };

    Kind kind = Kind::Hush;
    int64_t at = 0;          // the sample, counted from the synthesizer's first
    int voice = kAllVoices;  // 0 to kVoiceCount - 1; a voice out of range is passed over
    double hz = 0;
    int64_t ms = 0;
    int volume = 100;
    Wave wave = Wave::Square;
    int dutyPercent = 50;
    int64_t attackMs = 0, releaseMs = 0;

    // A note number (69 is A4, 440 Hz) for `ms` milliseconds at `volume` from 0 to 100.
    static SoundCommand Note(int64_t at, int voice, int note, int64_t ms, int volume = 100);
    static SoundCommand Tone(int64_t at, int voice, double hz, int64_t ms, int volume = 100);
    static SoundCommand Shape(int64_t at, int voice, Wave wave, int64_t attackMs = 0, int64_t releaseMs = 0,
                              int dutyPercent = 50);
    // One voice, or kAllVoices.
    static SoundCommand Hush(int64_t at, int voice = kAllVoices);
};

}  // namespace audio
