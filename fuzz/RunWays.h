// The three ways of running script lines that must end alike: the native tier (a loop compiled at
// its first jump back), the fast forms alone, and every line the general way.
#pragma once

#include <cstdint>

#include "interpreter/NativeTier.h"
#include "interpreter/Runner.h"

enum class RunWay { Native, FastForms, General };
inline constexpr RunWay EveryRunWay[] = {RunWay::Native, RunWay::FastForms, RunWay::General};

inline const char* NameOf(RunWay way) {
    switch (way) {
    case RunWay::Native: return "native";
    case RunWay::FastForms: return "fast forms";
    case RunWay::General: return "general way";
    }
    return "";
}

// Runs lines `way` for as long as it lives.
class ScopedRunWay {
public:
    explicit ScopedRunWay(RunWay way) : fastForms_(FastForms), nativeLoops_(NativeLoops), threshold_(NativeThreshold) {
        FastForms = way != RunWay::General;
        NativeLoops = way == RunWay::Native;
        NativeThreshold = 1;
    }
    ~ScopedRunWay() {
        FastForms = fastForms_;
        NativeLoops = nativeLoops_;
        NativeThreshold = threshold_;
    }
    ScopedRunWay(const ScopedRunWay&) = delete;
    ScopedRunWay& operator=(const ScopedRunWay&) = delete;

private:
    bool fastForms_, nativeLoops_;
    uint32_t threshold_;
};
