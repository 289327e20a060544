// The script's timer while a run goes on: the first tick that falls due waits for the run's end and
// the others are dropped; a tick that falls due once the run is over stands for the one that waited,
// so the timer section never runs twice for one interval. The window and the page both ask here.
#pragma once

enum class TickAction {
    Run,         // nothing waits: the timer section runs now
    Hold,        // keep the tick until the run is over
    Drop,        // a tick waits already
    RunForHeld,  // forget the tick that waits and run this one in its place
};

TickAction TickDue(bool runGoingOn, bool tickHeld);
