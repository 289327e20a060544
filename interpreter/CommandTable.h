// The command table: hands a parsed line to the command whose word equals its command word.
#pragma once

#include "interpreter/ScriptLines.h"

// Runs the command of `line`; does nothing for no command, "end" or a word not in the table.
void ExecuteLine(const DecodedLine& line);
// Runs the command of the line that the runner last read.
void ExecuteLine();
