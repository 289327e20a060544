// Where the words of a parsed script line stand, and what each operand of a command is for: what
// the editor needs to colour a line, to explain the word under the mouse and to mark a mistake.
#pragma once

#include <vector>

#include "interpreter/OperandRoles.h"
#include "interpreter/ScriptLines.h"

// One word of a command line: the command word (Operand -1) or a non-empty operand (0 to 4).
struct LineWord {
    int Start, Length;
    int Operand;
    bool operator==(const LineWord&) const = default;
};

// The words of a line with a command (known or not), in order; none for any other line.
std::vector<LineWord> LineWords(const DecodedLine& line);

// What a command does with its operand `index` (0 to 4), from the command table.
OperandRole RoleOf(CommandId command, int index);
