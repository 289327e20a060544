// One register as Kelvo prints it on the command line and in the debugger: "#N NAME = value", or
// "#N = value" for a register without a name (names in UTF-8, as the editor shows them).
#pragma once

#include <string>

std::string RegisterText(int reg);
