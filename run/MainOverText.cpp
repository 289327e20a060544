// The status line's words for a main program that is over or halted, read from the module state.
#include "run/MainOverText.h"

#include "Unit5.h"

std::string MainOverText() {
    if (Running) return "main program ended: \"stop\" returns to the editor";
    return "main program halted: a key or a click on the screen resumes it; \"stop\" returns to the editor";
}
