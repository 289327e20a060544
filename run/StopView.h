// What a front end shows of a stopped run beside the module state itself (registers, names, hooks,
// the timer, the buffer mode, the slots, the screen and the back buffer, read from Unit5.h as
// they stand): where the run stopped, why, and what changed since the stop before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StopView {
    enum class Reason {
        Breakpoint,  // a breakpoint whose condition held
        Watch,       // a watched register changed: `watched`
        Step,        // one line run
        Frame,       // a frame shown ("pause", or "buffer" showing the back buffer)
        RunTo,       // the line asked for reached
        Back,        // a step back or a frame back
    };
    int32_t line = 0;  // the line about to run, from 0
    Reason reason = Reason::Step;
    int32_t watched = 0;
    int section = -1;              // the HandlerLabel of the section running; -1: the main program
    std::vector<int32_t> changed;  // registers whose value or name changed since the stop before
    int64_t lines = 0;             // script lines run since the run started
    int64_t frames = 0;            // frames kept in the history, to go back to
    bool restored = false;         // the state came from the history: the front end shows it anew
                                   // (screen, screen size, timer) rather than what it last showed
    std::string refused;           // why the last command was refused; empty when it was not
};
