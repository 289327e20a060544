// The loudness of a voice over one note.
#include "audio/Envelope.h"

namespace audio {

void Envelope::Start(int64_t attack, int64_t hold, int64_t release) {
    lengths_[0] = attack;
    lengths_[1] = hold;
    lengths_[2] = release;
    Enter(Stage::Attack);
}

void Envelope::Fade(int64_t samples) {
    if (stage_ == Stage::Idle) return;
    lengths_[2] = samples;
    Enter(Stage::Release);
}

void Envelope::Enter(Stage stage) {
    stage_ = stage;
    from_ = level_;
    elapsed_ = 0;
    // A stage without samples is passed over at once.
    while (stage_ != Stage::Idle && lengths_[static_cast<int>(stage_)] <= 0)
        stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
    if (stage_ == Stage::Idle) level_ = 0;
}

int32_t Envelope::Next() {
    if (stage_ == Stage::Idle) return 0;
    const int64_t length = lengths_[static_cast<int>(stage_)];
    ++elapsed_;
    // The attack ends at full, the release at silence, each on its own last sample.
    switch (stage_) {
    case Stage::Attack: level_ = static_cast<int32_t>(from_ + (kFull - from_) * elapsed_ / length); break;
    case Stage::Hold: level_ = kFull; break;
    case Stage::Release: level_ = static_cast<int32_t>(from_ * (length - elapsed_) / length); break;
    case Stage::Idle: break;
    }
    const int32_t level = level_;
    if (elapsed_ == length) Enter(static_cast<Stage>(static_cast<int>(stage_) + 1));
    return level;
}

}  // namespace audio
