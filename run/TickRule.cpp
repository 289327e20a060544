// What a timer tick does, by whether a run goes on and whether a tick waits already.
#include "run/TickRule.h"

TickAction TickDue(bool runGoingOn, bool tickHeld) {
    if (runGoingOn) return tickHeld ? TickAction::Drop : TickAction::Hold;
    return tickHeld ? TickAction::RunForHeld : TickAction::Run;
}
