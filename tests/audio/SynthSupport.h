// What the synthesizer's tests share: a synthesizer fed with commands and rendered to a vector.
#pragma once
#include <cstdint>
#include <vector>

#include "audio/Synth.h"

namespace synth_test {

constexpr int kRate = 48000;
constexpr int kPeak = audio::Voice::kPeak;

inline std::vector<int16_t> Rendered(audio::Synth& synth, size_t count) {
    std::vector<int16_t> samples(count);
    synth.Render(samples.data(), count);
    return samples;
}

inline std::vector<int16_t> Rendered(const std::vector<audio::SoundCommand>& commands, size_t count, int rate = kRate) {
    audio::Synth synth(rate);
    for (const auto& c : commands) synth.Post(c);
    return Rendered(synth, count);
}

// Upward crossings of zero between two samples, one for each turn of a wave that has them once.
inline int RisingCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

}  // namespace synth_test
