// libFuzzer target: any script run through the parser and the commands, with a line budget.
#include <unistd.h>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Scripts name pictures relative to the working folder; the fuzzer's own paths are absolute.
    return chdir(FuzzPictureFolder());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzRunScript(data, size);
    return 0;
}
