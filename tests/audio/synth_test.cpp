// The synthesizer over time: envelopes that rise, hold and fall without a click, a note taking a
// voice over, hushing, four voices mixed within 16 bits, and the same samples from the same commands
// however the blocks are cut.
#include <gtest/gtest.h>

#include <cmath>

#include "SynthSupport.h"

using namespace audio;
using namespace synth_test;

TEST(SynthEnvelope, AttackRisesHoldHoldsReleaseFallsToSilence) {
    // A square's size is the envelope itself. The ramps are never shorter than a millisecond (48
    // samples); a note too short for both shares its length between them.
    const struct {
        int attackMs, releaseMs, lengthMs;
        size_t attack, release;
    } cases[] = {{10, 20, 100, 480, 960}, {0, 0, 100, 48, 48},    {80, 80, 100, 2400, 2400},
                 {5, 0, 30, 240, 48},     {0, 50, 200, 48, 2400}, {30, 10, 20, 720, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.attackMs << " release " << c.releaseMs << " length "
                                        << c.lengthMs);
        const size_t length = size_t(c.lengthMs) * kRate / 1000;
        const auto s = Rendered({SoundCommand::Shape(0, 0, Wave::Square, c.attackMs, c.releaseMs),
                                 SoundCommand::Tone(0, 0, 480, c.lengthMs)},
                                length + 500);
        std::vector<int> size;
        for (int16_t v : s) size.push_back(std::abs(v));
        for (size_t i = 1; i < c.attack; ++i) ASSERT_GT(size[i], size[i - 1]) << "attack at " << i;
        EXPECT_NEAR(size[c.attack - 1], kPeak, 1);
        for (size_t i = c.attack; i < length - c.release; ++i) ASSERT_EQ(size[i], kPeak) << "hold at " << i;
        for (size_t i = length - c.release + 1; i < length; ++i) ASSERT_LT(size[i], size[i - 1]) << "release at " << i;
        // No click: no step of the envelope larger than its ramps give, and it ends at silence.
        const int steepest = kPeak / int(std::min(c.attack, c.release)) + 2;
        for (size_t i = 1; i < length; ++i) ASSERT_LE(std::abs(size[i] - size[i - 1]), steepest) << "at " << i;
        EXPECT_EQ(size[length - 1], 0);
        for (size_t i = length; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "after the note, at " << i;
    }
}

TEST(SynthVoices, ANoteTakesItsVoiceOverWithoutAStep) {
    // A long low note replaced halfway by a short high one: the high one's pitch, no jump where they
    // meet, and silence after the high one, although the low one would have gone on.
    const size_t change = kRate / 2, shortLength = kRate / 10;
    const auto s = Rendered({SoundCommand::Shape(0, 0, Wave::Sine), SoundCommand::Tone(0, 0, 480, 1000),
                             SoundCommand::Tone(int64_t(change), 0, 960, 100)},
                            kRate);
    EXPECT_NEAR(RisingCrossings(s, change + 48, change + shortLength - 48), 960.0 * (shortLength - 96) / kRate, 1.0);
    const int steepest = int(2 * M_PI * 960 / kRate * kPeak) + 2;
    for (size_t i = change - 5; i < change + 5; ++i) EXPECT_LE(std::abs(s[i] - s[i - 1]), steepest) << "at " << i;
    for (size_t i = change + shortLength; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "at " << i;
}

TEST(SynthVoices, HushSilencesOneVoiceOrAllWithinAMillisecond) {
    const struct {
        int voice;
        bool firstGoesOn, secondGoesOn;
    } cases[] = {{0, false, true}, {1, true, false}, {kAllVoices, false, false}, {7, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hush " << c.voice);
        const int64_t at = kRate / 4;
        const std::vector<SoundCommand> notes = {SoundCommand::Tone(0, 0, 480, 1000),
                                                 SoundCommand::Tone(0, 1, 600, 1000)};
        auto hushed = notes;
        hushed.push_back(SoundCommand::Hush(at, c.voice));
        const auto s = Rendered(hushed, kRate / 2);
        const auto first = Rendered({notes[0]}, kRate / 2), second = Rendered({notes[1]}, kRate / 2);
        for (size_t i = 0; i < size_t(at); ++i) ASSERT_EQ(s[i], first[i] + second[i]) << "before, at " << i;
        for (size_t i = at + kRate / 1000; i < s.size(); ++i)
            ASSERT_EQ(s[i], (c.firstGoesOn ? first[i] : 0) + (c.secondGoesOn ? second[i] : 0)) << "after, at " << i;
    }
}

TEST(SynthVoices, NotesOfNoLengthOrOfAnyLengthNeitherClickNorOverflow) {
    // A note of no length ends the note before it within the shortest ramp; lengths and ramps far
    // past a day are held to a day, their products staying in range.
    const struct {
        int64_t attackMs, releaseMs, ms;
        size_t silentFrom;
    } cases[] = {{0, 0, 0, 1000 + kRate / 1000},
                 {0, 0, -5, 1000 + kRate / 1000},
                 {INT64_MAX / 2, INT64_MAX / 2, INT64_MAX / 2, SIZE_MAX},
                 {INT32_MAX, 0, INT64_MAX, SIZE_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "attack " << c.attackMs << " release " << c.releaseMs << " ms " << c.ms);
        const auto s = Rendered({SoundCommand::Shape(0, 0, Wave::Sine, c.attackMs, c.releaseMs),
                                 SoundCommand::Tone(0, 0, 480, 1000), SoundCommand::Tone(1000, 0, 480, c.ms)},
                                kRate / 10);
        const int steepest = int(2 * M_PI * 480 / kRate * kPeak) + kPeak / (kRate / 1000) + 2;
        for (size_t i = 1; i < s.size(); ++i) ASSERT_LE(std::abs(s[i] - s[i - 1]), steepest) << "at " << i;
        for (size_t i = std::min(c.silentFrom, s.size()); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "at " << i;
    }
}

TEST(SynthMix, FourVoicesAtFullVolumeStayWithinSixteenBits) {
    for (int kind = 0; kind < kWaveKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "wave " << kind);
        std::vector<SoundCommand> one, four;
        for (int v = 0; v < kVoiceCount; ++v) {
            four.push_back(SoundCommand::Shape(0, v, Wave(kind)));
            four.push_back(SoundCommand::Note(0, v, 69, 200));
        }
        one.assign(four.begin(), four.begin() + 2);
        const auto alone = Rendered(one, kRate / 4), together = Rendered(four, kRate / 4);
        int high = 0, low = 0;
        for (size_t i = 0; i < alone.size(); ++i) {
            ASSERT_EQ(together[i], 4 * alone[i]) << "at " << i;
            high = std::max<int>(high, together[i]);
            low = std::min<int>(low, together[i]);
        }
        EXPECT_GE(high, INT16_MAX * 99 / 100);
        EXPECT_LE(low, -INT16_MAX * 99 / 100);
    }
}

TEST(SynthMix, TheMixIsTheSumOfTheVoicesAlone) {
    const std::vector<std::vector<SoundCommand>> voices = {
        {SoundCommand::Shape(0, 0, Wave::Square, 5, 5, 25), SoundCommand::Note(0, 0, 60, 300, 80)},
        {SoundCommand::Shape(0, 1, Wave::Triangle, 20, 40), SoundCommand::Note(1000, 1, 64, 250)},
        {SoundCommand::Shape(0, 2, Wave::Noise, 0, 100), SoundCommand::Note(2000, 2, 90, 150, 40)},
        {SoundCommand::Shape(0, 3, Wave::Sine), SoundCommand::Note(0, 3, 43, 400, 100)}};
    std::vector<SoundCommand> all;
    std::vector<int> sum(kRate / 2, 0);
    for (const auto& voice : voices) {
        all.insert(all.end(), voice.begin(), voice.end());
        const auto alone = Rendered(voice, sum.size());
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += alone[i];
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    const auto mixed = Rendered(all, sum.size());
    for (size_t i = 0; i < sum.size(); ++i) ASSERT_EQ(mixed[i], sum[i]) << "at " << i;
}

namespace {
// A little tune over every wave, with changes of wave and hushes between the notes.
std::vector<SoundCommand> Tune() {
    std::vector<SoundCommand> tune;
    for (int i = 0; i < 24; ++i) {
        const int64_t at = i * 2205 + (i % 3) * 17;
        const int voice = i % kVoiceCount;
        tune.push_back(SoundCommand::Shape(at, voice, Wave(i % kWaveKinds), i % 7, 3 * (i % 5), 10 + 7 * i));
        tune.push_back(SoundCommand::Note(at, voice, 40 + 3 * i, 40 + 11 * (i % 6), 30 + 3 * i));
        if (i % 5 == 4) tune.push_back(SoundCommand::Hush(at + 900, i % 10 == 9 ? kAllVoices : voice));
    }
    return tune;
}
}  // namespace

TEST(SynthClock, TheSameCommandsGiveTheSameSamplesInBlocksOfAnySize) {
    const size_t total = 24 * 2205 + kRate / 2;
    const auto whole = Rendered(Tune(), total);
    EXPECT_EQ(whole, Rendered(Tune(), total));
    int loud = 0;
    for (int16_t v : whole) loud += v != 0;
    EXPECT_GT(loud, int(total / 2));
    for (size_t block : {1, 3, 64, 441, 1000, 4096}) {
        // Commands posted as a live clock would: each just before the block it falls in.
        Synth synth(kRate);
        const auto tune = Tune();
        size_t posted = 0;
        std::vector<int16_t> blocks(total);
        for (size_t at = 0; at < total; at += block) {
            while (posted < tune.size() && tune[posted].at < int64_t(at + block)) synth.Post(tune[posted++]);
            synth.Render(blocks.data() + at, std::min(block, total - at));
        }
        EXPECT_EQ(synth.Now(), int64_t(total));
        EXPECT_EQ(blocks, whole) << "blocks of " << block;
    }
}

TEST(SynthClock, ACommandStampedInThePastTakesEffectAtTheNextSample) {
    Synth late(kRate), onTime(kRate);
    Rendered(late, 1000);
    Rendered(onTime, 1000);
    late.Post(SoundCommand::Note(10, 0, 69, 100));
    onTime.Post(SoundCommand::Note(1000, 0, 69, 100));
    EXPECT_EQ(Rendered(late, kRate / 5), Rendered(onTime, kRate / 5));
}

TEST(SynthClock, AFullQueueRefusesMoreCommands) {
    Synth synth(kRate);
    for (uint32_t i = 0; i < CommandQueue::kCapacity; ++i)
        ASSERT_TRUE(synth.Post(SoundCommand::Note(i, 0, 60, 10))) << "command " << i;
    EXPECT_FALSE(synth.Post(SoundCommand::Note(0, 0, 60, 10)));
    Rendered(synth, CommandQueue::kCapacity);
    EXPECT_TRUE(synth.Post(SoundCommand::Note(CommandQueue::kCapacity, 0, 60, 10)));
}
