// The conditions of the jumps: "if=", "if>", "if<" and "if#" compare a register with a value, "goto"
// jumps whatever they hold.
#pragma once

#include <cstdint>

// The outcome of comparing r with v as one bit (less 1, equal 2, greater 4). A jump's condition is
// the set of outcomes on which it jumps, so testing it takes no branch.
inline unsigned Outcome(int32_t r, int32_t v) { return 1u << ((r >= v) + (r > v)); }

namespace JumpWhen {
constexpr uint8_t Never = 0;
constexpr uint8_t Equal = 2;
constexpr uint8_t GreaterOrEqual = 2 | 4;  // "if>" and "if<" include equality
constexpr uint8_t LessOrEqual = 1 | 2;
constexpr uint8_t NotEqual = 1 | 4;
constexpr uint8_t Always = 1 | 2 | 4;
}  // namespace JumpWhen

// Whether a line with the condition `when` jumps for the register value r and the value v.
inline bool Jumps(uint8_t when, int32_t r, int32_t v) { return (when & Outcome(r, v)) != 0; }
