// The hook that the loop calls every so many lines.
#include "interpreter/LineHook.h"

#include <algorithm>

LineHook* ActiveLineHook = nullptr;
int32_t LineHookCount = HookLines;
int32_t LineHookGeneralWeight = GeneralLineWeight;

LineHook* SetLineHook(LineHook* hook, int32_t everyLines, int32_t generalWeight) {
    LineHook* const before = ActiveLineHook;
    ActiveLineHook = hook;
    LineHookCount = std::max<int32_t>(1, everyLines);
    LineHookGeneralWeight = std::max<int32_t>(1, generalWeight);
    return before;
}
