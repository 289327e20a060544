// One voice of the synthesizer.
#include "audio/Voice.h"

#include <algorithm>

namespace audio {

namespace {
// Noise takes a new level sixteen times a turn of the phase, so a higher note gives a brighter hiss.
constexpr int kNoiseStepsPerTurn = 16;
}  // namespace

void Voice::SetWave(Wave wave, int dutyPercent, int64_t attack, int64_t release) {
    wave_ = wave;
    highUntil_ = static_cast<uint32_t>((int64_t{1} << 32) * std::clamp(dutyPercent, 1, 99) / 100);
    attack_ = std::max<int64_t>(attack, 0);
    release_ = std::max<int64_t>(release, 0);
}

void Voice::Play(uint32_t step, int64_t length, int volume, int64_t shortestRamp) {
    // From silence a note starts its wave at the beginning; over a sounding note it goes on from
    // where the wave is, so that the change of pitch makes no step.
    if (envelope_.Silent()) phase_ = 0;
    noisePhase_ = 0;
    noise_.Restart();
    step_ = step;
    gain_ = std::clamp(volume, 0, 100) * Envelope::kFull / 100;
    // A note of no length ends what the voice played, without a click.
    if (length <= 0) {
        Hush(shortestRamp);
        return;
    }
    int64_t attack = std::max(attack_, shortestRamp), release = std::max(release_, shortestRamp);
    if (attack + release > length) {
        // In floating point, where the product of two long times cannot overflow.
        attack = static_cast<int64_t>(static_cast<double>(attack) / static_cast<double>(attack + release) *
                                      static_cast<double>(length));
        release = length - attack;
    }
    envelope_.Start(attack, length - attack - release, release);
}

int32_t Voice::WaveLevel() const {
    switch (wave_) {
    case Wave::Square: return SquareAt(phase_, highUntil_);
    case Wave::Triangle: return TriangleAt(phase_);
    case Wave::Saw: return SawAt(phase_);
    case Wave::Noise: return noise_.Level();
    case Wave::Sine: return SineAt(phase_);
    }
    return 0;
}

void Voice::Advance() {
    phase_ += step_;
    if (wave_ != Wave::Noise) return;
    const uint64_t noise = uint64_t{noisePhase_} + uint64_t{step_} * kNoiseStepsPerTurn;
    noisePhase_ = static_cast<uint32_t>(noise);
    for (uint64_t n = noise >> 32; n > 0; --n) noise_.Advance();
}

int32_t Voice::Next() {
    if (envelope_.Silent()) return 0;
    const int64_t loudness = int64_t{envelope_.Next()} * gain_ / Envelope::kFull;
    const int32_t sample = static_cast<int32_t>(WaveLevel() * loudness / (int64_t{Envelope::kFull} * kShare));
    Advance();
    return sample;
}

}  // namespace audio
