// The interpreter's interrupt hook as the page uses it; the only place in the page that touches it.
// The loop raises Attention every few hundred lines (the build counts them, there being no watchdog
// thread); the handler then reads the clock and, once a slice is over, awaits the page's next turn.
#include "web/glue/Interrupt.h"

#include <emscripten.h>

#include "interpreter/Runner.h"

namespace {
// Short enough that the page stays smooth and a stop lands within 0.2 s; long enough that the
// turns cost the script next to nothing.
constexpr double SliceMs = 12;

bool stopAsked = false;
double sliceStart = 0;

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

void ThrowIfStopAsked() {
    if (!stopAsked) return;
    stopAsked = false;
    throw ScriptInterrupted{};
}

void LookForInterrupt() {
    Attention.store(false, std::memory_order_relaxed);
    if (emscripten_get_now() - sliceStart < SliceMs) return;
    AwaitPageTurn();
    sliceStart = emscripten_get_now();
    ThrowIfStopAsked();
}
}  // namespace

void ScriptRunStarts() {
    stopAsked = false;
    sliceStart = emscripten_get_now();
    Attention.store(false, std::memory_order_relaxed);
    AttentionHandler = LookForInterrupt;
}

void RequestStop() {
    stopAsked = true;
    EM_ASM({ if (Module.kelvoWake) Module.kelvoWake(); });
}

void WaitWithPage(int32_t ms) {
    AwaitMilliseconds(ms);
    sliceStart = emscripten_get_now();
    ThrowIfStopAsked();
}
