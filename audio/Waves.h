// The shapes a voice plays, each read from the phase of the wave (a full turn being 2^32) as a level
// between -kWavePeak and kWavePeak.
#pragma once
#include <cstdint>

namespace audio {

// The numbers are those that scripts give.
enum class Wave : uint8_t { Square = 0, Triangle = 1, Saw = 2, Noise = 3, Sine = 4 };
constexpr int kWaveKinds = 5;

constexpr int32_t kWavePeak = 32767;

// A square is high while the phase is below `highUntil`, the share of the turn that its duty gives.
int32_t SquareAt(uint32_t phase, uint32_t highUntil);
int32_t TriangleAt(uint32_t phase);
int32_t SawAt(uint32_t phase);
int32_t SineAt(uint32_t phase);

// Noise from a 15-bit shift register: the same sequence from the same seed on every machine.
class NoiseSource {
public:
    void Restart() { bits_ = kSeed; }
    void Advance() {
        const uint16_t feedback = (bits_ ^ (bits_ >> 1)) & 1u;
        bits_ = static_cast<uint16_t>((bits_ >> 1) | (feedback << 14));
    }
    int32_t Level() const { return (bits_ & 1u) ? kWavePeak : -kWavePeak; }

private:
    static constexpr uint16_t kSeed = 0x4000;
    uint16_t bits_ = kSeed;
};

}  // namespace audio
