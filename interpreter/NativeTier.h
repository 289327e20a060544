// The native tier: when to compile a hot loop, the compiled loops of the script that runs, and the
// switches that keep the tier off. The loop of Executor.cpp counts the jumps back to each line and
// enters a loop's machine code from there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Unit5.h"
#include "interpreter/NativeCode.h"
#include "interpreter/ScriptLines.h"

// One for each line: the loop that starts there, once jumps back to the line have made it hot.
struct NativeSlot {
    NativeEntry Entry;  // null until that loop is compiled
    uint32_t Taken;     // jumps back to this line so far
};

// True (the default): hot loops become machine code where this build and processor allow. A
// debugger sets it false while breakpoints are set; KELVO_NATIVE=0 in the environment keeps the
// tier off whatever it says.
extern bool NativeLoops;
// Jumps back to a line after which the loop from it is compiled.
extern uint32_t NativeThreshold;

// What the environment's KELVO_NATIVE (null when unset) says: only "0" turns the tier off.
bool NativeAllowedBy(const char* setting);
// Whether this process may compile at all: the build has the compiler and KELVO_NATIVE is not 0.
bool NativeTierAvailable();
// The slots of `script`'s lines (Count() + 2), or null when the tier is off. The compiled loops of
// any other script or earlier text are dropped here, before anything can enter them.
NativeSlot* NativeSlotsAnew(const ScriptLines& script);
// The slots handed out last and the text they are for. The loop asks for its slots after every
// general line: while nothing changed, the answer costs no call.
struct NativeSlotsInUse {
    const ScriptLines* script = nullptr;
    uint32_t generation = 0;
    NativeSlot* table = nullptr;  // (not "slots", which Qt defines as a word of its own)
};
extern NativeSlotsInUse CurrentNativeSlots;
inline NativeSlot* NativeSlotsFor(const ScriptLines& script) {
    const NativeSlotsInUse& in = CurrentNativeSlots;
    if (in.script == &script && in.generation == script.Generation() && NativeLoops) return in.table;
    return NativeSlotsAnew(script);
}
// Compiles the loop from `head` back to `jumpLine` into the slot of `head`, or marks it as one that
// stays with the interpreter. True when the slot has code to run.
bool CompileLoopAt(ScriptLines& script, int32_t head, int32_t jumpLine);
// How many loops of the current script have machine code.
std::size_t NativeLoopCount();

// Runs the compiled loop from line pc with the loop's position, and updates that position: the next
// line, the line last run and the last that set operands, the hook's count and a section's budget
// (each spent by one a line, as the interpreter spends them).
template <bool InSection>
inline void RunNativeLoop(NativeEntry entry, int32_t& pc, int32_t& current, int32_t& args, int32_t& tick,
                          int64_t& left) {
    int32_t lines = tick;
    if constexpr (InSection) {
        if (left < lines) lines = static_cast<int32_t>(left);
    }
    NativeFrame frame{Registers.data(), pc, current, args, lines, RandomSeed};
    entry(&frame);
    RandomSeed = frame.Seed;
    pc = frame.Pc;
    current = frame.Current;
    args = frame.Args;
    tick -= lines - frame.Lines;
    if constexpr (InSection) left -= lines - frame.Lines;
}
