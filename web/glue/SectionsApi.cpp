// What the page's status line asks of the script's state: which handler sections an event would
// run, and whether a press would resume a main program halted by "stop".
#include <emscripten.h>

#include "Unit5.h"

namespace {
// The page's script knows the same bits.
enum SectionBits { LeftClick = 1, RightClick = 2, Key = 4, MouseMove = 8, Timer = 16, MainHalted = 32 };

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
