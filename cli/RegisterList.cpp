// Listing the registers; names are Windows-1252 in the script and UTF-8 on the terminal.
#include "cli/RegisterList.h"

#include "Unit5.h"
#include "interpreter/Cp1252.h"

std::string RegisterList() {
    std::string list;
    for (int r = 1; r <= RegisterCount; ++r) {
        if (Registers[r] == 0) continue;
        list += "#" + std::to_string(r);
        if (!RegisterNames[r].empty()) list += " " + Cp1252ToUtf8(RegisterNames[r]);
        list += " = " + std::to_string(Registers[r]) + "\n";
    }
    return list;
}
