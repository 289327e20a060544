// The start of the main program and the outcomes of runs that did not end by themselves.
#include "run/RunGuarded.h"

#include "Unit5.h"
#include "run/ErrorText.h"
#include "run/LastRunLine.h"

void RunFromStart() { EventRun({ScriptEvent::Kind::Start}).RunOn(); }

void ScriptStopped() {
    Timer1State.Enabled = false;
    Running = true;
}

RunOutcome StoppedAt(RunOutcome::Kind kind) { return {kind, LastRunLine(), {}, {}}; }

RunOutcome FailedWith(const std::exception& error) {
    return {RunOutcome::Kind::Failed, LastRunLine(), ErrorText(error.what()), std::current_exception()};
}

RunOutcome EventOutcome(ScriptEvent::Kind kind, RunOutcome outcome) {
    if (outcome.kind == RunOutcome::Kind::Ended && kind == ScriptEvent::Kind::Start && !Running)
        outcome.kind = RunOutcome::Kind::Halted;
    return outcome;
}

RunOutcome RunProgram() { return EventOutcome(ScriptEvent::Kind::Start, RunGuarded(RunFromStart)); }
