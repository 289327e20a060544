// A script run from the command line without a window: the options in, the files written, the
// report on the two streams, and the exit status out.
#pragma once

#include <ostream>
#include <string>

#include "cli/Options.h"

// Exit statuses of a headless run.
enum HeadlessStatus {
    RunOk = 0,
    RunFailed = 1,        // a script error, or a file that could not be written
    BadUsage = 2,         // bad arguments, or a script that cannot be read
    RunInterrupted = 130  // SIGINT, SIGTERM or SIGHUP
};

// The error for a script whose folder cannot be entered: a run, and the check, take place in it.
std::string FolderNotEnteredText(const std::string& folder);

// Runs options.script as Options::Mode::Headless asks. Leaves the working folder as it found it.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);
