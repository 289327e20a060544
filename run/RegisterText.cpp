// A register's number, name and value in one line; names are Windows-1252 in the script.
#include "run/RegisterText.h"

#include "Unit5.h"
#include "interpreter/Cp1252.h"

std::string RegisterText(int reg) {
    std::string text = "#" + std::to_string(reg);
    if (!RegisterNames[reg].empty()) text += " " + Cp1252ToUtf8(RegisterNames[reg]);
    return text + " = " + std::to_string(Registers[reg]);
}
