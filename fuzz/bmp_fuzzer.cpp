// libFuzzer target: BMP file bytes through the BMP reader.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzBmp(data, size);
    return 0;
}
