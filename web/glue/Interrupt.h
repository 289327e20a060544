// A script that runs in the page shares the page's one thread: between its lines it gives the page
// a turn every few milliseconds, and it ends there when the page has asked it to stop.
#pragma once

#include <cstdint>

// A script starts running: a stop asked for before now is forgotten, the next turn is due later.
void ScriptRunStarts();
// The page asks the running script to stop (the "stop" button, Ctrl+C); a pause ends at once.
void RequestStop();
// A pause of `ms` milliseconds during which the page goes on; throws RunStopped on a stop.
void WaitWithPage(int32_t ms);
