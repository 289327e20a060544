// What the editor shows for the word under the mouse: a register's value as the last run left it,
// the colour a value paints, the line a jump goes to. Reads the registers, names and script only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "interpreter/ScriptLines.h"

struct HoverInfo {
    std::string Text;        // empty: nothing to show
    bool HasColour = false;  // the word is a colour: show Colour as a swatch
    uint32_t Colour = 0;     // 0x00BBGGRR: only the low 24 bits of a colour value count
    bool operator==(const HoverInfo&) const = default;
};

// The hover text for byte `column` of `line` (a line of `script`, whose labels jumps search).
HoverInfo HoverAt(std::string_view line, int column, const ScriptLines& script);

// "blue: red 0, green 0, blue 255 (colours are 0x00BBGGRR)" for the value 0xFF0000.
std::string DescribeColour(int32_t value);
