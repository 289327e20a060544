// The synthesizer's pitches and shapes: note numbers to frequencies, each wave's period, amplitude
// and form against the ideal one, the noise's levels and pace, and the volume's scale.
#include <gtest/gtest.h>

#include <cmath>

#include "SynthSupport.h"
#include "audio/Notes.h"

using namespace audio;
using namespace synth_test;

TEST(SynthNotes, NoteNumbersGiveEqualTemperedFrequencies) {
    const struct {
        int note;
        double hz;
    } cases[] = {{69, 440.0}, {60, 261.6256}, {57, 220.0},     {81, 880.0},    {70, 466.1638},
                 {21, 27.5},  {0, 8.175799},  {127, 12543.85}, {68, 415.3047}, {45, 110.0}};
    // The tolerance is a millionth of the frequency itself, so low notes are held as closely as
    // high ones: about 0.000008 Hz at note 0, about 0.0125 Hz at note 127.
    for (const auto& c : cases) EXPECT_NEAR(NoteFrequency(c.note), c.hz, c.hz * 1e-6) << "note " << c.note;
    EXPECT_EQ(NoteFrequency(69), 440.0);
}

TEST(SynthNotes, ANoteSoundsAtItsFrequency) {
    for (int note : {69, 60, 81}) {
        const auto s = Rendered({SoundCommand::Shape(0, 0, Wave::Sine), SoundCommand::Note(0, 0, note, 1000)}, kRate);
        // The note fills exactly one second, so its crossings number its frequency: note 60, at
        // 261.6256 Hz, may give 261 or 262. The slack of one covers a turn cut at either end, as
        // the first sample has none before it to rise from.
        EXPECT_NEAR(RisingCrossings(s, 0, s.size()), NoteFrequency(note), 1.0) << "note " << note;
    }
}

namespace {
// Gives the wave's height from -1 to 1 at `turn`, a fraction from 0 up to 1. The triangle starts
// at its lowest point, passes 0 at 0.25 and peaks at 0.5. Noise has no fixed form and gives 0.
double Ideal(Wave wave, double turn, double duty) {
    switch (wave) {
    case Wave::Square: return turn < duty ? 1 : -1;
    case Wave::Triangle: return turn < 0.5 ? -1 + 4 * turn : 3 - 4 * turn;
    case Wave::Saw: return -1 + 2 * turn;
    case Wave::Sine: return std::sin(2 * M_PI * turn);
    case Wave::Noise: break;
    }
    return 0;
}

// How far a point of the turn lies from the nearest jump of the wave.
double FromJump(Wave wave, double turn, double duty) {
    // The distance wraps round the turn's end: 0.98 lies 0.02 from the jump at the start.
    const double fromStart = std::min(turn, 1 - turn);
    if (wave == Wave::Saw) return fromStart;
    if (wave == Wave::Square) return std::min(fromStart, std::abs(turn - duty));
    // Larger than any margin asked for below, so waves without jumps are compared at every sample
    // between the ramps.
    return 1;
}
}  // namespace

TEST(SynthWaves, EachWaveHasItsPeriodAmplitudeAndForm) {
    const struct {
        Wave wave;
        int duty;
        double hz;
    } cases[] = {{Wave::Square, 50, 480},   {Wave::Square, 25, 480},    {Wave::Square, 75, 300},
                 {Wave::Triangle, 50, 480}, {Wave::Triangle, 50, 1000}, {Wave::Saw, 50, 480},
                 {Wave::Saw, 50, 250},      {Wave::Sine, 50, 480},      {Wave::Sine, 50, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << int(c.wave) << " duty " << c.duty << " at " << c.hz);
        const auto s = Rendered({SoundCommand::Shape(0, 0, c.wave, 0, 0, c.duty), SoundCommand::Tone(0, 0, c.hz, 1000)},
                                kRate + 100);
        // Even with attack and release of 0 the envelope ramps for a millisecond, 48 samples, at
        // both ends; only the samples between have the wave's full size.
        const size_t ramp = kRate / 1000, end = kRate;
        // The highest and lowest samples are those of the ideal wave at the same points of its turn.
        const uint32_t step = PhaseStep(c.hz, kRate);
        int high = -kPeak, low = kPeak, worst = 0;
        double idealHigh = -kPeak, idealLow = kPeak;
        for (size_t i = ramp; i < end - ramp; ++i) {
            high = std::max<int>(high, s[i]);
            low = std::min<int>(low, s[i]);
            // The phase counts a turn as 2^32, and the 32-bit product drops whole turns by
            // wrapping. At 480 Hz a step is about a hundredth of a turn, so sample 125 is at turn
            // 0.25.
            const double turn = uint32_t(i) * step / 4294967296.0, ideal = kPeak * Ideal(c.wave, turn, c.duty / 100.0);
            idealHigh = std::max(idealHigh, ideal);
            idealLow = std::min(idealLow, ideal);
            // Samples within one and a half steps of a jump, 0.015 of a turn at 480 Hz, are not
            // held to the ideal form, but they have already counted towards `high` and `low`.
            if (FromJump(c.wave, turn, c.duty / 100.0) < 1.5 * c.hz / kRate) continue;
            worst = std::max(worst, int(std::lround(std::abs(s[i] - ideal))));
        }
        EXPECT_LE(worst, kPeak / 100);
        EXPECT_LE(high, kPeak);
        EXPECT_NEAR(high, idealHigh, kPeak / 100);
        EXPECT_GE(low, -kPeak);
        EXPECT_NEAR(low, idealLow, kPeak / 100);
        EXPECT_NEAR(RisingCrossings(s, ramp, end - ramp), c.hz * (end - 2 * ramp) / kRate, 1.0);
        for (size_t i = end; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "after the note, sample " << i;
    }
}

TEST(SynthWaves, NoiseTakesTwoLevelsAtSixteenStepsATurn) {
    for (double hz : {480.0, 1500.0}) {
        SCOPED_TRACE(testing::Message() << "at " << hz);
        const auto s = Rendered({SoundCommand::Shape(0, 0, Wave::Noise), SoundCommand::Tone(0, 0, hz, 1000)}, kRate);
        const size_t ramp = kRate / 1000;
        int changes = 0, highs = 0, total = 0;
        for (size_t i = ramp; i < s.size() - ramp; ++i, ++total) {
            ASSERT_TRUE(s[i] == kPeak || s[i] == -kPeak) << "sample " << i << " is " << s[i];
            highs += s[i] > 0;
            changes += s[i] != s[i - 1];
        }
        // Each step flips the level half the time.
        const double steps = 16 * hz * total / kRate;
        // At 480 Hz the 47904 samples between the ramps span about 7665 steps, so some 3832
        // changes are expected, give or take 766. At 1500 Hz a step still lasts two samples, so no
        // change goes unseen.
        EXPECT_NEAR(changes, steps / 2, steps / 10);
        EXPECT_NEAR(highs, total / 2, total / 20);
    }
}

TEST(SynthWaves, VolumeScalesTheLevelFromSilenceToFull) {
    const struct {
        // Volumes outside 0 to 100 are held to the nearer end: 150 sounds as 100, and -5 is
        // silent.
        int volume, peak;
    } cases[] = {{100, kPeak}, {50, kPeak / 2}, {10, kPeak / 10}, {0, 0}, {150, kPeak}, {-5, 0}};
    for (const auto& c : cases) {
        const auto s = Rendered({SoundCommand::Tone(0, 0, 480, 100, c.volume)}, kRate / 10);
        int high = 0;
        for (int16_t v : s) high = std::max<int>(high, std::abs(v));
        EXPECT_NEAR(high, c.peak, 1) << "volume " << c.volume;
    }
}
