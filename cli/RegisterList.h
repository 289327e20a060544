// The registers as --registers prints them, so that a test can check what a script computed.
#pragma once

#include <string>

// One line for every register that is not 0, in order: "#N name = value", or "#N = value" for a
// register without a name.
std::string RegisterList();
