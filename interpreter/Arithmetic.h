// "let", "add", "sub", "mul", "div" and "rnd": set a register from a value.
#pragma once

#include <cstdint>

#include "Unit5.h"
#include "interpreter/ScriptLines.h"

enum class ArithOp { Let, Add, Sub, Mul, Div, Rnd };

// The result of `op` on the register's old value and v; throws ScriptError for the two failing
// divisions. "rnd" advances RandomSeed.
int32_t Arithmetic(ArithOp op, int32_t old, int32_t v);
// 32-bit arithmetic that wraps around.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// The next number of the generator scaled to `bound` (read as unsigned 32 bits).
inline int32_t NextRandom(int32_t bound) {
    RandomSeed = RandomSeed * 134775813u + 1u;
    const uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(bound)) * RandomSeed;
    return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

// Register `Arg1` becomes `op` of its old value and the value of `Arg2`.
void RunArithmetic(const DecodedLine& d, ArithOp op);
template <ArithOp op>
void CmdArithmetic(const DecodedLine& d) {
    RunArithmetic(d, op);
}
