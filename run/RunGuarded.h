// Running script lines for a front end: the main program from its first line or a handler
// section, with every way out of them turned into a RunOutcome, so that no front end catches the
// core's exceptions itself.
#pragma once

#include <exception>

#include "events/EventRun.h"
#include "run/RunOutcome.h"

// The main program from its first line, as "run" starts it: drawing to the screen, the handler
// labels found, NextLine 0.
void RunFromStart();
// The "stop" button's side: the timer off, and no main program left halted to be resumed.
void ScriptStopped();

// The outcome of a run that stopped at `kind` or failed with `error`, at the line that ran last.
RunOutcome StoppedAt(RunOutcome::Kind kind);
RunOutcome FailedWith(const std::exception& error);  // inside the handler that caught it

// Runs `lines` (RunFromStart, a section, a resumption: whatever the front end's event runs) and
// tells how they ended. A template, so that the page's pauses can unwind through it by name.
template <class Lines>
RunOutcome RunGuarded(Lines lines) {
    try {
        lines();
    } catch (const RunStopped& stopped) {
        return StoppedAt(stopped.kind);
    } catch (const std::exception& error) {
        return FailedWith(error);
    }
    return {};
}

// How a run of an event of `kind` ended for the front end: the start's run that ended with no main
// program running left it waiting at "stop" (Halted); any other outcome stays as it was.
RunOutcome EventOutcome(ScriptEvent::Kind kind, RunOutcome outcome);
// RunFromStart, guarded; Halted when the main program waits at "stop".
RunOutcome RunProgram();
