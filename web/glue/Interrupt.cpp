// The interpreter's line hook as the page uses it; the only place in the page that touches it.
// The loop calls it every 16384 lines; it reads the clock and, once a slice is over, awaits the
// page's next turn.
#include "web/glue/Interrupt.h"

#include <emscripten.h>

#include "interpreter/LineHook.h"
#include "run/RunOutcome.h"

namespace {
// Short enough that the page stays smooth and a stop lands within 0.2 s; long enough that the
// turns cost the script next to nothing.
constexpr double SliceMs = 12;

bool stopAsked = false;
double sliceStart = 0;

// JavaScript, not C++: kept out of the C++ layout.
// clang-format off
// A task of its own, queued behind whatever the page has waiting: input, painting. A message to
// oneself, since a timeout would be held back to 4 ms when nested.
EM_ASYNC_JS(void, AwaitPageTurn, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});

// Resolves early when the page asks the script to stop (see kelvoWake in the page's script).
EM_ASYNC_JS(void, AwaitMilliseconds, (int32_t ms), {
    await new Promise(resolve => {
        const timer = setTimeout(done, ms);
        function done() {
            clearTimeout(timer);
            Module.kelvoWake = null;
            resolve();
        }
        Module.kelvoWake = done;
    });
});
// clang-format on

void ThrowIfStopAsked() {
    if (!stopAsked) return;
    stopAsked = false;
    throw RunStopped{RunOutcome::Kind::Interrupted};
}

// Lines between two looks at the clock: some tens of microseconds of the common lines, or 64 lines
// that draw. The clock is a call out to JavaScript, and every 1024 lines it took a sixth of a run
// of keyed sprites.
constexpr int32_t PageHookLines = 16384;

class PageTurnHook : public LineHook {
public:
    void Call() override {
        if (emscripten_get_now() - sliceStart < SliceMs) return;
        AwaitPageTurn();
        sliceStart = emscripten_get_now();
        ThrowIfStopAsked();
    }
};
PageTurnHook pageTurns;
}  // namespace

void ScriptRunStarts() {
    stopAsked = false;
    sliceStart = emscripten_get_now();
    SetLineHook(&pageTurns, PageHookLines);
}

void RequestStop() {
    stopAsked = true;
    EM_ASM({
        if (Module.kelvoWake) Module.kelvoWake();
    });
}

void WaitWithPage(int32_t ms) {
    AwaitMilliseconds(ms);
    sliceStart = emscripten_get_now();
    ThrowIfStopAsked();
}
