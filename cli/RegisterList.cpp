// Listing the registers, each as the run layer writes one.
#include "cli/RegisterList.h"

#include "Unit5.h"
#include "run/RegisterText.h"
#include "run/TerminalText.h"

std::string RegisterList() {
    std::string list;
    for (int r = 1; r <= RegisterCount; ++r)
        if (Registers[r] != 0) list += TerminalText(RegisterText(r)) + "\n";
    return list;
}
