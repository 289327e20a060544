// The start of the main program and the outcomes of runs that did not end by themselves.
#include "run/RunGuarded.h"

#include "Unit5.h"
#include "events/EventRun.h"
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

RunOutcome RunProgram() {
    RunOutcome outcome = RunGuarded(RunFromStart);
    if (outcome.kind == RunOutcome::Kind::Ended && !Running) outcome.kind = RunOutcome::Kind::Halted;
    return outcome;
}
