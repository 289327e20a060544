// Why a run of script lines stopped: the one answer that every front end acts on, and the one
// exception by which a front end stops a running script.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

struct RunOutcome {
    enum class Kind {
        Ended,           // at "end", past the last line, or at the end of a section
        Halted,          // the main program waits at "stop"
        Failed,          // an error: `line` and `text` tell which and where
        Interrupted,     // the user asked it to stop
        CloseRequested,  // a close of the program stopped it
        FrameLimit,      // the frames that the run may show were all shown
        TimeLimit,       // the clock reached the length of the run
        Paused,          // the debugger stopped it before `line`, to be run on (run/DebugRun.h)
    };
    Kind kind = Kind::Ended;
    int32_t line = 0;          // the line where it stopped, from 0 (any kind but Ended and Halted)
    std::string text;          // the error's text as it is reported (Failed)
    std::exception_ptr error;  // the error itself (Failed), for a front end that tells more of it
};

// Thrown by a front end's line hook or host, between two lines, to stop the running script.
struct RunStopped {
    RunOutcome::Kind kind;
};
