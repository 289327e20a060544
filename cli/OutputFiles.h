// The files that a command line writes: none may be the script or another of them, since one write
// would destroy the other file.
#pragma once

#include "cli/Options.h"

// Throws UsageError when an output (--record, --png, --gif) names the script's file, also through a
// link, or the file of another output, even one that does not exist yet.
void CheckOutputFiles(const Options& options);
