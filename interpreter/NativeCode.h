// What machine code compiled from a loop and the loop that enters it agree on: one frame, read on
// entry and written back whenever the code leaves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "interpreter/CodePages.h"
#include "interpreter/NativePlan.h"

struct NativeFrame {
    int32_t* Registers;  // numbered 1 to 99, worked on in place
    int32_t Pc;          // out: the next line, where the interpreter goes on
    int32_t Current;     // out: the line last run
    int32_t Args;        // in and out: the line that last set operands, -1 for none since the last publish
    int32_t Lines;       // in: lines that may run before the code must leave (at least 1); out: those left
    uint32_t Seed;       // the generator of "rnd"
};

using NativeEntry = void (*)(NativeFrame*);

// A compiled loop: its sealed pages and where to enter them.
struct NativeLoop {
    std::unique_ptr<CodePages> Pages;
    NativeEntry Entry = nullptr;
};

// True where this build can write machine code (x86-64 with the assembler built in).
bool NativeCompilerBuiltIn();
// Machine code for the lines of `plan` (their fast forms in `ops`), or a loop without Entry when
// this build or the system cannot make it.
NativeLoop CompileNative(const FastOp* ops, const NativePlan& plan);
