// The page's event gate asks the run layer what a timer tick that falls due does.
#include <emscripten.h>

#include "run/TickRule.h"

extern "C" {

// `runGoingOn` and `tickHeld` as 0 or 1; the TickAction's number, which the page's gate knows.
EMSCRIPTEN_KEEPALIVE int KelvoTickDue(int runGoingOn, int tickHeld) {
    return static_cast<int>(TickDue(runGoingOn != 0, tickHeld != 0));
}
}
