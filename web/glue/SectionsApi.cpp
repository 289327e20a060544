// What the page's status line asks of the script's state: which handler sections an event would
// run, and whether a press would resume a main program halted by "stop".
#include <emscripten.h>

#include "Unit5.h"

namespace {
// The page's script knows the same bits.
enum SectionBits { LeftClick = 1, RightClick = 2, Key = 4, MouseMove = 8, Timer = 16, MainHalted = 32 };
}  // namespace

extern "C" {

// The sections that are on (their hook on and their label found by the last run), and whether the
// main program waits to be resumed.
EMSCRIPTEN_KEEPALIVE int KelvoSectionsOn() {
    int on = 0;
    if (MouseLeftHook && LeftClickEntry > 0) on |= LeftClick;
    if (MouseRightHook && RightClickEntry > 0) on |= RightClick;
    if (KeyHook && KeyEntry > 0) on |= Key;
    if (MouseMoveHook && MouseMoveEntry > 0) on |= MouseMove;
    if (TimerEntry != 0) on |= Timer;
    if (!Running) on |= MainHalted;
    return on;
}
}
