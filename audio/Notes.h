// Pitch and time for the synthesizer: note numbers to frequencies (69 is A4 at 440 Hz), frequencies
// to phase steps, milliseconds to samples. Plain arithmetic, so that every build gives the same.
#pragma once
#include <cstdint>

namespace audio {

// Equal temperament around A4 = 440 Hz; 60 is middle C.
double NoteFrequency(int note);

// How far a wave's phase (a full turn being 2^32) moves in one sample; held below half a turn, the
// highest pitch that the rate can carry.
uint32_t PhaseStep(double hz, int sampleRate);

// Times past a day count as a day.
int64_t SamplesIn(int64_t ms, int sampleRate);

}  // namespace audio
