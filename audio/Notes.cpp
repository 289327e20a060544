// Pitch and time for the synthesizer. No libm call decides a sample: the semitones are a table and
// octaves are exact powers of two, so the desktop and the page compute the same steps.
#include "audio/Notes.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
constexpr int kA4 = 69;
constexpr double kA4Hz = 440.0;
// 2^(k/12), written out.
constexpr double kSemitones[12] = {1.0,
                                   1.0594630943592953,
                                   1.122462048309373,
                                   1.189207115002721,
                                   1.2599210498948732,
                                   1.3348398541700344,
                                   1.4142135623730951,
                                   1.4983070768766815,
                                   1.5874010519681994,
                                   1.681792830507429,
                                   1.7817974362806785,
                                   1.8877486253633868};
constexpr double kTurn = 4294967296.0;  // 2^32, a full turn of the phase
constexpr uint32_t kHighestStep = 0x7fffffff;
// A day: longer times are held to it, which keeps every sum of samples far from overflowing.
constexpr int64_t kLongestMs = 24 * 3600 * 1000;
}  // namespace

double NoteFrequency(int note) {
    const int fromA4 = note - kA4;
    const int octave = fromA4 >= 0 ? fromA4 / 12 : -((11 - fromA4) / 12);
    return std::ldexp(kA4Hz * kSemitones[fromA4 - 12 * octave], octave);
}

uint32_t PhaseStep(double hz, int sampleRate) {
    if (!(hz > 0) || sampleRate <= 0) return 0;
    const double step = std::nearbyint(hz / sampleRate * kTurn);
    return step >= kHighestStep ? kHighestStep : static_cast<uint32_t>(step);
}

int64_t SamplesIn(int64_t ms, int sampleRate) {
    return std::clamp<int64_t>(ms, 0, kLongestMs) * std::max(sampleRate, 0) / 1000;
}

}  // namespace audio
