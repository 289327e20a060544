// How a call of the page that ran script lines ended, as a number that the page's script knows.
#pragma once

#include <string>

#include "run/RunOutcome.h"

// Paused: the debugger holds the run, stopped before a line.
enum Outcome { Ended = 0, Failed = 1, Interrupted = 2, FrameLimit = 3, Paused = 4 };

// The run's outcome for the page (never Paused); the screen shows what the script drew.
int Told(const RunOutcome& run);

// An input that the page never gives (`text` names it): no line runs, and it ends as an error.
int UnknownInput(const std::string& text);
