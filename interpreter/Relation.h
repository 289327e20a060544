// The four comparisons of the conditional jumps "if=", "if>", "if<" and "if#".
#pragma once

#include <cstdint>

enum class Relation : uint8_t { Equal, GreaterOrEqual, LessOrEqual, NotEqual };

// Whether register value r stands in `rel` to the value v ("if>" and "if<" include equality).
inline bool Holds(Relation rel, int32_t r, int32_t v) {
    switch (rel) {
    case Relation::Equal: return r == v;
    case Relation::GreaterOrEqual: return r >= v;
    case Relation::LessOrEqual: return r <= v;
    case Relation::NotEqual: return r != v;
    }
    return false;
}
