// The workbench started from the command line: the window, with a script loaded and a recording
// made when the command line asks for them.
#pragma once

#include "cli/Options.h"

// Runs the window until it is closed; returns the exit status. `program` is argv[0].
int RunWindow(char* program, const Options& options);
