// Running script lines: the line runner, the loop that runs the main program and handler sections,
// and the scan that finds the handler labels.
#pragma once

#include <cstdint>

// Runs the line at NextLine the general way: the parse state and NextLine move on, then the command
// runs through the command table. True when its command was "end" (and so it was not executed).
bool RunLine();
// Runs the main program from NextLine while Running stays true, until "end" or past the last line.
void RunMain();
// Runs at most `lines` lines from NextLine whatever Running says, as a handler section does; true
// when it stopped at a line "end".
bool RunAtMost(int64_t lines);
// Sets the entry of each handler label found to the line after it; others keep their value.
void ScanHandlerLabels();

// True: the loop runs common lines by their fast form. False: every line runs the general way,
// through RunLine; the tests and the fuzzer compare the two.
extern bool FastForms;
