// The start of the main program and the outcomes of runs that did not end by themselves.
#include "run/RunGuarded.h"

#include "Unit5.h"
#include "interpreter/Runner.h"
#include "run/ErrorText.h"
#include "run/LastRunLine.h"

void RunFromStart() {
    BufferMode = false;  // the run button shows the screen: drawing goes to it until "buffer" says otherwise
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    RunMain();
}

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
