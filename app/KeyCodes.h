// Windows virtual-key codes for Qt's keys: register 2 holds the same numbers on every platform.
#pragma once

#include <cstdint>

// `qtKey` is a Qt::Key, `keypad` whether the key came from the numeric keypad. 0 for a key without
// a code.
uint16_t VirtualKeyFromQt(int qtKey, bool keypad);
