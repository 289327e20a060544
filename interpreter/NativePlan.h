// Which lines of a hot loop the native tier compiles: decided from the lines' fast forms alone, so
// that the compiled code and the interpreter run the same steps.
#pragma once

#include <cstdint>

#include "interpreter/FastOps.h"

class ScriptLines;

struct NativePlan {
    int32_t First = 0;      // the loop's head, where the compiled code is entered
    int32_t End = 0;        // one past the last line compiled
    bool Compiles = false;  // false: the loop stays with the interpreter
    // The line that a loop cut short hands over at (End), or -1 when every line of the loop is in.
    int32_t HandOver = -1;
};

// The plan for the loop from `head` to the line `jumpLine` that jumped back to it: its lines from
// the head up to the jump line, ended before the first line whose fast form does not compile (CompilesNatively),
// where the interpreter takes over. Compiled only when some jump among those lines goes back to the
// head, so that the loop goes round in machine code; otherwise each round would enter and leave it.
// Lines not yet decoded are decoded first.
NativePlan PlanLoop(ScriptLines& script, int32_t head, int32_t jumpLine);
