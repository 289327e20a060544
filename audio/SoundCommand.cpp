// What a script asks of the synthesizer.
#include "audio/SoundCommand.h"

#include "audio/Notes.h"

namespace audio {

SoundCommand SoundCommand::Note(int64_t at, int voice, int note, int64_t ms, int volume) {
    // The pitch becomes a frequency here, so a queued command carries only hertz: note 69 gives
    // 440, note 81 gives 880.
    return Tone(at, voice, NoteFrequency(note), ms, volume);
}

SoundCommand SoundCommand::Tone(int64_t at, int voice, double hz, int64_t ms, int volume) {
    // Nothing is checked here: Synth::Apply drops a voice out of range and Voice::Play clamps the
    // volume.
    return {.kind = Kind::Play, .at = at, .voice = voice, .hz = hz, .ms = ms, .volume = volume};
}

SoundCommand SoundCommand::Shape(int64_t at, int voice, Wave wave, int64_t attackMs, int64_t releaseMs,
                                 int dutyPercent) {
    // Times stay in milliseconds, because only the synthesizer that applies them knows its sample
    // rate.
    return {.kind = Kind::SetWave,
            .at = at,
            .voice = voice,
            .wave = wave,
            .dutyPercent = dutyPercent,
            .attackMs = attackMs,
            .releaseMs = releaseMs};
}

SoundCommand SoundCommand::Hush(int64_t at, int voice) { return {.kind = Kind::Hush, .at = at, .voice = voice}; }

}  // namespace audio
