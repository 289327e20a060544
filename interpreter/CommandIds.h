// The command words of the language, in the order in which the command table compares them.
#pragma once

#include <cstdint>
#include <string_view>

enum class CommandId : uint8_t {
    None,  // empty word: empty, comment, label and blank lines
    IfEq, IfGe, IfLe, IfNe, Let, Add, Sub, Mul, Div, Rnd, Goto,
    Cls, Shp, Fig, Buffer, Stop, Pause, Shape, Var, Mouse, Kpress, Timer, Tela,
    End,      // "end": not in the table, only the line runner looks at it
    Unknown,  // a word that matches nothing: the line does nothing
};

// The command for a word, compared whole and case-sensitively.
CommandId LookupCommand(std::string_view word);
