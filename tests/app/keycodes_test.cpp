// The key map from Qt's keys to the Windows virtual-key codes that register 2 receives.
#include <gtest/gtest.h>

#include <Qt>
#include <vector>

#include "app/KeyCodes.h"

namespace {
struct KeyCase {
    int key;
    bool keypad;
    int code;
};

// `count` consecutive Qt keys from `first`, mapped to consecutive codes from `code`.
void AddRange(std::vector<KeyCase>& cases, int first, int count, bool keypad, int code) {
    for (int i = 0; i < count; ++i) cases.push_back({first + i, keypad, code + i});
}

std::vector<KeyCase> KeyTable() {
    std::vector<KeyCase> cases;
    AddRange(cases, Qt::Key_A, 26, false, 65);  // Qt reports the same key for a and A
    AddRange(cases, Qt::Key_0, 10, false, 48);
    AddRange(cases, Qt::Key_F1, 24, false, 112);
    AddRange(cases, Qt::Key_0, 10, true, 96);
    // clang-format off
    cases.insert(cases.end(), {
        // Arrows and editing keys.
        {Qt::Key_Left, false, 37}, {Qt::Key_Up, false, 38}, {Qt::Key_Right, false, 39}, {Qt::Key_Down, false, 40},
        {Qt::Key_Return, false, 13}, {Qt::Key_Enter, false, 13}, {Qt::Key_Escape, false, 27},
        {Qt::Key_Space, false, 32}, {Qt::Key_Backspace, false, 8}, {Qt::Key_Delete, false, 46},
        {Qt::Key_Insert, false, 45}, {Qt::Key_Home, false, 36}, {Qt::Key_End, false, 35},
        {Qt::Key_PageUp, false, 33}, {Qt::Key_PageDown, false, 34},
        // Modifier keys pressed on their own.
        {Qt::Key_Shift, false, 16}, {Qt::Key_Control, false, 17}, {Qt::Key_Alt, false, 18},
        {Qt::Key_Super_L, false, 91}, {Qt::Key_Super_R, false, 92},
        // The keypad's operators, its Enter, and its editing keys with Num Lock off.
        {Qt::Key_Asterisk, true, 106}, {Qt::Key_Plus, true, 107}, {Qt::Key_Comma, true, 108},
        {Qt::Key_Minus, true, 109}, {Qt::Key_Period, true, 110}, {Qt::Key_Slash, true, 111},
        {Qt::Key_Enter, true, 13}, {Qt::Key_Home, true, 36}, {Qt::Key_PageDown, true, 34},
        {Qt::Key_Insert, true, 45}, {Qt::Key_Delete, true, 46}, {Qt::Key_Left, true, 37},
        {Qt::Key_A, true, 65},
        // The same characters off the keypad are the main keyboard's keys.
        {Qt::Key_Asterisk, false, 56}, {Qt::Key_Plus, false, 187}, {Qt::Key_Comma, false, 188},
        {Qt::Key_Minus, false, 189}, {Qt::Key_Period, false, 190}, {Qt::Key_Slash, false, 191},
        // Shifted digits of the US layout give the digit's code.
        {Qt::Key_ParenRight, false, 48}, {Qt::Key_Exclam, false, 49}, {Qt::Key_At, false, 50},
        {Qt::Key_NumberSign, false, 51}, {Qt::Key_Dollar, false, 52}, {Qt::Key_Percent, false, 53},
        {Qt::Key_AsciiCircum, false, 54}, {Qt::Key_Ampersand, false, 55}, {Qt::Key_ParenLeft, false, 57},
        // US punctuation, unshifted and shifted.
        {Qt::Key_Semicolon, false, 186}, {Qt::Key_Colon, false, 186}, {Qt::Key_Equal, false, 187},
        {Qt::Key_Less, false, 188}, {Qt::Key_Underscore, false, 189}, {Qt::Key_Greater, false, 190},
        {Qt::Key_Question, false, 191}, {Qt::Key_QuoteLeft, false, 192}, {Qt::Key_AsciiTilde, false, 192},
        {Qt::Key_BracketLeft, false, 219}, {Qt::Key_BraceLeft, false, 219}, {Qt::Key_Backslash, false, 220},
        {Qt::Key_Bar, false, 220}, {Qt::Key_BracketRight, false, 221}, {Qt::Key_BraceRight, false, 221},
        {Qt::Key_Apostrophe, false, 222}, {Qt::Key_QuoteDbl, false, 222},
        // Keys without a code.
        {Qt::Key_unknown, false, 0}, {Qt::Key_Adiaeresis, false, 0}, {Qt::Key_VolumeUp, false, 0},
        {Qt::Key_F25, false, 0}, {0, false, 0},
    });
    // clang-format on
    return cases;
}
}  // namespace

TEST(KeyCodes, MapsQtKeysToWindowsVirtualKeys) {
    for (const KeyCase& c : KeyTable())
        EXPECT_EQ(VirtualKeyFromQt(c.key, c.keypad), c.code)
            << "Qt key 0x" << std::hex << c.key << (c.keypad ? " from the keypad" : "");
}
