// What the page's status line asks of the script's state: which handler sections an event would
// run, and whether a press would resume a main program halted by "stop".
#include <emscripten.h>

#include "Unit5.h"
#include "web/glue/SectionBits.h"

namespace {
// An entry that a run of an earlier, longer script left lies past the end and runs nothing.
bool Runs(int32_t entry) { return entry > 0 && entry < Script.Count(); }
}  // namespace

extern "C" {

// The sections that are on (their hook on and their label found by the last run), and whether the
// main program waits to be resumed.
EMSCRIPTEN_KEEPALIVE int KelvoSectionsOn() {
    int on = 0;
    if (MouseLeftHook && Runs(LeftClickEntry)) on |= LeftClick;
    if (MouseRightHook && Runs(RightClickEntry)) on |= RightClick;
    if (KeyHook && Runs(KeyEntry)) on |= Key;
    if (MouseMoveHook && Runs(MouseMoveEntry)) on |= MouseMove;
    if (Runs(TimerEntry)) on |= Timer;
    if (!Running) on |= MainHalted;
    return on;
}
}
