// What a front end writes of a stopped run, the same in the window and the page: where and why it
// stopped, which registers the panel lists and how, and the hooks, timer and buffer mode in a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/StopView.h"

// The lines listed either side of the stopped one.
constexpr int32_t StopLinesAround = 2;

// "breakpoint", "#12 changed", "step", ...
std::string StopReasonText(const StopView& view);
// "stopped before line 4 (step)", and " in @timer" while a handler section runs.
std::string StopWhereText(const StopView& view);
// The status line's text while the run is stopped.
std::string StopStatusText(const StopView& view);
// The status line's text after F5 while a run with breakpoints goes on: F5 only continues from a
// stop, so that a press too many never ends the run.
std::string ContinueWhileRunningText();
// Whether the panel lists register `reg`: one that is not 0 or that has a name.
bool RegisterListed(int reg);
// The registers that the panel lists, in the order it lists them: first those that the script
// names (by "var") or that changed since the stop before, then the others; by number within each.
std::vector<int> ListedRegisters(const StopView& view);
// A value in hexadecimal as the panel shows it: "0x1F4", "0xFFFFFFFF" for -1.
std::string HexText(int32_t value);
// "hooks: left click, keys; timer on, every 20 ms; buffer off".
std::string StopStateText();
