// What a command does with each of its operands: the column "operands" of CommandList.h. The
// colouring, the hover texts, the label search and the script check all read it from there.
#pragma once

#include <cstdint>

enum class OperandRole : uint8_t {
    Unused,
    Value,        // a number, read through a register reference or a name
    Colour,       // a value used as a colour
    Destination,  // the register a command writes or compares
    Register,     // "var": a register reference read without its first character ("#10" names #10)
    NewName,      // the name "var" gives
    Label,        // a jump's label
    Picture,      // a picture file's name
    Slot,         // a sprite slot, 1 to 20
    Switch,       // "on" or anything else
};

// The operands that a line has: Arg1 to Arg5.
constexpr int OperandCount = 5;

// The roles of operands 1 to 5.
struct OperandRoles {
    OperandRole Of[OperandCount] = {};
};

template <class... R>
constexpr OperandRoles Roles(R... role) {
    return OperandRoles{{role...}};
}

// The operand (1 to 5) that names a label, or 0 for none.
constexpr uint8_t LabelOperand(OperandRoles roles) {
    for (uint8_t i = 0; i < OperandCount; ++i)
        if (roles.Of[i] == OperandRole::Label) return static_cast<uint8_t>(i + 1);
    return 0;
}
