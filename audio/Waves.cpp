// The wave shapes in integers. The sine's table is worked out by the compiler from a polynomial, so
// it holds the same numbers in every build (no libm involved), and is read with linear steps between
// its entries.
#include "audio/Waves.h"

#include <array>

namespace audio {

namespace {
constexpr int kSineBits = 12;
constexpr int kSineSize = 1 << kSineBits;
constexpr double kHalfPi = 1.5707963267948966;

// sin(x) for x in [0, pi/2]; the terms left off are below 1e-11.
constexpr double QuarterSine(double x) {
    double term = x, sum = x;
    for (int n = 1; n <= 8; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr int32_t Rounded(double v) { return static_cast<int32_t>(v >= 0 ? v + 0.5 : v - 0.5); }

// One turn, with the first entry repeated at the end for the step past the last.
constexpr std::array<int32_t, kSineSize + 1> MakeSineTable() {
    std::array<int32_t, kSineSize + 1> table{};
    constexpr int quarter = kSineSize / 4;
    for (int i = 0; i <= kSineSize; ++i) {
        const int within = i % quarter;
        const int fromStart = (i / quarter) % 2 == 0 ? within : quarter - within;
        const double v = QuarterSine(kHalfPi * fromStart / quarter) * kWavePeak;
        table[i] = Rounded((i % kSineSize) < kSineSize / 2 ? v : -v);
    }
    return table;
}

constexpr auto kSine = MakeSineTable();

// A 16-bit position (0 to 65535) as a level from -kWavePeak to kWavePeak.
int32_t Bipolar(int32_t position) { return (2 * position - 65535) * kWavePeak / 65535; }
}  // namespace

int32_t SquareAt(uint32_t phase, uint32_t highUntil) { return phase < highUntil ? kWavePeak : -kWavePeak; }

int32_t TriangleAt(uint32_t phase) {
    const int32_t u = static_cast<int32_t>(phase >> 15);  // 17 bits: up the first half, down the second
    return Bipolar(u < 65536 ? u : 131071 - u);
}

int32_t SawAt(uint32_t phase) { return Bipolar(static_cast<int32_t>(phase >> 16)); }

int32_t SineAt(uint32_t phase) {
    const uint32_t index = phase >> (32 - kSineBits);
    const int64_t fraction = (phase >> (16 - kSineBits)) & 0xffff;
    const int32_t a = kSine[index], b = kSine[index + 1];
    return a + static_cast<int32_t>((b - a) * fraction / 65536);
}

}  // namespace audio
