// Startup measurement shared by Kelvo's benchmark program and the minimal Qt program it is
// compared with: once the window is shown and the event loop is idle, print the time since launch
// and the peak resident memory, then quit.
#pragma once

class QWidget;

// The launcher puts its wall-clock time of launch, in microseconds since the epoch, into the
// environment variable KELVO_BENCH_T0. Prints "<milliseconds> <peak KiB>" on standard output.
void ReportStartupWhenIdle(QWidget* window);
