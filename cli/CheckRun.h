// kelvo --check: the editor's script check for scripts on disk, printed as compilers and linters
// print their findings, so that people can check their scripts in their own builds.
#pragma once

#include <ostream>

#include "cli/Options.h"

// Prints every finding of each script as SCRIPT:LINE:COLUMN: text (from 1); pictures are looked up
// as a run of that script would. Returns 0 for no finding, 1 for any, 2 for a script that cannot
// be read (told on `err`, and the other scripts still checked).
int RunCheck(const Options& options, std::ostream& out, std::ostream& err);
