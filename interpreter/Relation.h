// The four comparisons of the conditional jumps "if=", "if>", "if<" and "if#".
#pragma once

#include <cstdint>

enum class Relation : uint8_t { Equal, GreaterOrEqual, LessOrEqual, NotEqual };

// The outcome of comparing r with v as one bit (less 1, equal 2, greater 4), and each relation as
// the set of outcomes for which it holds: testing a relation then takes no branch.
inline unsigned Outcome(int32_t r, int32_t v) { return 1u << ((r >= v) + (r > v)); }
constexpr uint8_t OutcomesOf(Relation rel) {
    switch (rel) {
    case Relation::Equal: return 2;
    case Relation::GreaterOrEqual: return 2 | 4;
    case Relation::LessOrEqual: return 1 | 2;
    case Relation::NotEqual: return 1 | 4;
    }
    return 0;
}

// Whether register value r stands in `rel` to the value v ("if>" and "if<" include equality).
inline bool Holds(Relation rel, int32_t r, int32_t v) { return (OutcomesOf(rel) & Outcome(r, v)) != 0; }
