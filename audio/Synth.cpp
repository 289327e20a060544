// Kelvo's synthesizer: commands applied at their samples, voices summed.
#include "audio/Synth.h"

#include <algorithm>

#include "audio/Notes.h"

namespace audio {

// 32767 / 4 is 8191, and four voices at that peak reach 32764, so the narrowing cast in Mix loses
// nothing.
static_assert(Voice::kPeak * kVoiceCount <= INT16_MAX, "the voices together stay within 16 bits");

void Synth::Render(int16_t* out, size_t count) {
    while (count > 0) {
        const SoundCommand* next = queue_.Front();
        if (next && next->at <= now_) {
            Apply(*next);
            // Popped only after Apply, since `next` points into the ring and the writer may reuse
            // a freed slot.
            queue_.Pop();
            continue;
        }
        // Mixing stops where the next command is due: at sample 100 with 64 wanted and a command
        // at 130, 30 samples are mixed, the command applied, then 34 more.
        const size_t span = next ? std::min<size_t>(count, static_cast<size_t>(next->at - now_)) : count;
        Mix(out, span);
        out += span;
        count -= span;
        now_ += static_cast<int64_t>(span);
    }
}

void Synth::Apply(const SoundCommand& c) {
    const bool all = c.kind == SoundCommand::Kind::Hush && c.voice == kAllVoices;
    // kAllVoices is valid only for Hush; with other kinds it would index before the array.
    if (!all && (c.voice < 0 || c.voice >= kVoiceCount)) return;
    const int64_t ramp = SamplesIn(kShortestRampMs, rate_);
    switch (c.kind) {
    case SoundCommand::Kind::Play:
        voices_[c.voice].Play(PhaseStep(c.hz, rate_), SamplesIn(c.ms, rate_), c.volume, ramp);
        break;
    case SoundCommand::Kind::SetWave:
        voices_[c.voice].SetWave(c.wave, c.dutyPercent, SamplesIn(c.attackMs, rate_), SamplesIn(c.releaseMs, rate_));
        break;
    case SoundCommand::Kind::Hush:
        if (!all) voices_[c.voice].Hush(ramp);
        // Runs only for kAllVoices; a single voice was hushed above.
        for (int v = 0; all && v < kVoiceCount; ++v) voices_[v].Hush(ramp);
        break;
    }
}

void Synth::Mix(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        int32_t sum = 0;
        for (Voice& voice : voices_) sum += voice.Next();
        out[i] = static_cast<int16_t>(sum);
    }
}

}  // namespace audio
