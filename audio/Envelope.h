// The loudness of a voice over one note: a straight ramp up from where it was, a hold at full, a
// straight ramp down to silence; or, when a voice is hushed, only the ramp down.
#pragma once
#include <cstdint>

namespace audio {

class Envelope {
public:
    static constexpr int32_t kFull = 1 << 16;

    // A note of attack + hold + release samples. It starts from the level the voice has, so a note
    // that takes over a sounding one does not jump.
    void Start(int64_t attack, int64_t hold, int64_t release);
    // Down from the present level to silence over `samples`.
    void Fade(int64_t samples);
    // The level of the next sample, from 0 to kFull.
    int32_t Next();
    bool Silent() const { return stage_ == Stage::Idle; }

private:
    enum class Stage : uint8_t { Attack, Hold, Release, Idle };
    void Enter(Stage stage);

    Stage stage_ = Stage::Idle;
    int32_t level_ = 0;
    int32_t from_ = 0;
    int64_t elapsed_ = 0;
    int64_t lengths_[3] = {0, 0, 0};  // of the attack, the hold and the release
};

}  // namespace audio
