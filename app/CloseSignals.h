// SIGINT, SIGTERM and SIGHUP close the program the normal way, "fonte.txt" written, also while a
// script runs: the handler only raises flags and wakes the event loop through a pipe.
#pragma once

// Installs the handlers (once per process). A signal that the process ignores stays ignored, and
// a second signal of the same kind ends the process at once, should closing hang.
void InstallCloseSignals();
// The read end of the wake-up pipe, or -1 before InstallCloseSignals.
int CloseSignalFd();
// True once after a signal arrived; empties the pipe.
bool TakeCloseSignal();
