// libFuzzer target: script file bytes through the decoder, the encoder and the line parser.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzScriptFile(data, size);
    return 0;
}
