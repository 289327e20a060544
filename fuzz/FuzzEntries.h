// The entry points that the fuzzers and the replay test share: each takes any bytes and must
// neither crash nor hang; a broken property of the result ends the process with a message.
#pragma once

#include <cstddef>
#include <cstdint>

// Script file bytes through the decoder, the encoder and the line parser.
void FuzzScriptFile(const uint8_t* data, std::size_t size);
// Script file bytes run as a script, then a mouse press, a move, a key press and a timer tick,
// with at most RunLineBudget lines in each (fewer while the bitmaps are large); all of it twice,
// by the fast forms and with every line the general way, which must end in the same state.
// Pictures are read from the current folder.
void FuzzRunScript(const uint8_t* data, std::size_t size);
// BMP file bytes through the BMP reader.
void FuzzBmp(const uint8_t* data, std::size_t size);

constexpr int RunLineBudget = 1000;

// The folder of pictures that the run fuzzer's scripts name (the examples).
const char* FuzzPictureFolder();
