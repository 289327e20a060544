// SIGINT, SIGTERM and SIGHUP close the program the normal way, "fonte.txt" written, also while a
// script runs: the handler only raises flags and wakes the event loop through a pipe.
#pragma once

#include <chrono>

// Signals of one kind that come within this time of the first count as that one.
constexpr std::chrono::milliseconds SignalBurst{100};

// Installs the handlers (once per process). A signal that the process ignores stays ignored, and
// a second signal of the same kind, SignalBurst or more after the first, ends the process at once,
// should closing hang, after removing the temporary files being written (files/TemporaryFiles.h).
void InstallCloseSignals();
// The read end of the wake-up pipe, or -1 before InstallCloseSignals.
int CloseSignalFd();
// True once after a signal arrived; empties the pipe.
bool TakeCloseSignal();
