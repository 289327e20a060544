// The native tier's compiled loops, kept for one text of one script and dropped with it.
#include "interpreter/NativeTier.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "interpreter/ScriptLines.h"
#include "interpreter/ZeroedArray.h"

bool NativeLoops = true;
// Compiling the count loop took about 40 µs on the development machine, as long as some 4,000 of its
// rounds in the interpreter: a loop is compiled once it has spent about what compiling it costs, so
// that a loop that ends right after its compile has lost at most that much again.
uint32_t NativeThreshold = 4096;

namespace {
struct CompiledScript {
    ZeroedArray<NativeSlot> slots;
    std::vector<NativeLoop> loops;
};
CompiledScript compiled;
}  // namespace

NativeSlotsInUse CurrentNativeSlots;

bool NativeAllowedBy(const char* setting) { return !(setting && std::strcmp(setting, "0") == 0); }

bool NativeTierAvailable() {
    static const bool available = NativeCompilerBuiltIn() && NativeAllowedBy(std::getenv("KELVO_NATIVE"));
    return available;
}

namespace {
void DropEveryLoop() {
    compiled.loops.clear();
    CurrentNativeSlots = {};
}
}  // namespace

NativeSlot* NativeSlotsAnew(const ScriptLines& script) {
    if (!NativeLoops || !NativeTierAvailable()) {
        if (CurrentNativeSlots.script) DropEveryLoop();
        return nullptr;
    }
    if (CurrentNativeSlots.script != &script || CurrentNativeSlots.generation != script.Generation()) {
        DropEveryLoop();
        compiled.slots.Reset(static_cast<std::size_t>(script.Count()) + 2);
        CurrentNativeSlots = {&script, script.Generation(), compiled.slots.data()};
    }
    return compiled.slots.data();
}

bool CompileLoopAt(ScriptLines& script, int32_t head, int32_t jumpLine) {
    NativeSlot* const slots = NativeSlotsFor(script);
    if (!slots) return false;
    const NativePlan plan = PlanLoop(script, head, jumpLine);
    NativeLoop loop = CompileNative(script.Ops(), plan);
    if (!loop.Entry) return false;
    slots[head].Entry = loop.Entry;
    compiled.loops.push_back(std::move(loop));
    return true;
}

std::size_t NativeLoopCount() { return compiled.loops.size(); }
