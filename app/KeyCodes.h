// Windows virtual-key codes for Qt's keys: register 2 holds the same numbers on every platform;
// and the keys that interrupt a running script.
#pragma once

#include <cstdint>

class QKeyEvent;

// `qtKey` is a Qt::Key, `keypad` whether the key came from the numeric keypad. 0 for a key without
// a code.
uint16_t VirtualKeyFromQt(int qtKey, bool keypad);

// Ctrl+C and Ctrl+Break: the keys that interrupt a running script.
bool IsInterruptKey(const QKeyEvent& key);
