// "let", "add", "sub", "mul", "div" and "rnd": set a register from a value.
#pragma once

#include <cstdint>

#include "interpreter/ScriptLines.h"

enum class ArithOp { Let, Add, Sub, Mul, Div, Rnd };

// The result of `op` on the register's old value and v; throws ScriptError for the two failing
// divisions. "rnd" advances RandomSeed.
int32_t Arithmetic(ArithOp op, int32_t old, int32_t v);
// The next number of the generator scaled to `bound` (read as unsigned 32 bits).
int32_t NextRandom(int32_t bound);

void CmdArithmetic(const DecodedLine& d, ArithOp op);
