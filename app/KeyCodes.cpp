// The key map: letters and digits whatever the shift state, function and editing keys, the keypad,
// and the US-layout punctuation keys (their shifted characters give the same code).
#include "app/KeyCodes.h"

#include <QKeyEvent>
#include <Qt>

namespace {
struct KeyCode {
    int key;
    uint16_t code;
};

// With Num Lock off the keypad sends the editing keys, which keep their own codes, as on Windows.
constexpr KeyCode Keypad[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Comma, 108}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

// clang-format off
constexpr KeyCode Keys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},     {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},        {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},        {Qt::Key_Home, 36},        {Qt::Key_Left, 37},       {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},      {Qt::Key_Down, 40},        {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},       {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Super_L, 91},    {Qt::Key_Super_R, 92},
    // Shifted digits of the US layout.
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},         {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},     {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},   {Qt::Key_ParenLeft, 57},
    // Punctuation keys, unshifted and shifted.
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},     {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},     {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},     {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
};
// clang-format on

uint16_t Lookup(const KeyCode* table, int size, int key) {
    for (int i = 0; i < size; ++i)
        if (table[i].key == key) return table[i].code;
    return 0;
}
}  // namespace

uint16_t VirtualKeyFromQt(int key, bool keypad) {
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(96 + key - Qt::Key_0);
        if (uint16_t code = Lookup(Keypad, sizeof Keypad / sizeof *Keypad, key)) return code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>(65 + key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(48 + key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(112 + key - Qt::Key_F1);
    return Lookup(Keys, sizeof Keys / sizeof *Keys, key);
}

bool IsInterruptKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return false;
    // Ctrl+Pause is the key Break to X, which Qt has no key code for: its keysym tells.
    constexpr quint32 X11BreakKeysym = 0xff6b;
    const bool unknown = key.key() == 0 || key.key() == Qt::Key_unknown;
    return key.key() == Qt::Key_C || key.key() == Qt::Key_Pause || key.key() == Qt::Key_Cancel ||
           (unknown && key.nativeVirtualKey() == X11BreakKeysym);
}
