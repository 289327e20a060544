// How a running script gives its front end a turn: the loop counts the lines it runs and, every so
// many, calls the hook, which may look at a clock and at the window's events, and may throw to
// abandon the script. A count rather than a clock or a thread: counting costs the loop nothing
// that can be measured, and the hook decides for itself whether enough time has passed to look.
#pragma once

#include <cstdint>

class LineHook {
public:
    virtual ~LineHook() = default;
    virtual void Call() = 0;
};

// Lines between two calls when the hook does not ask for another count.
inline constexpr int32_t HookLines = 4096;
// A line that runs through the command table counts as this many: it may draw, read a file or
// wait on the window, and so take far longer than a common line.
inline constexpr int32_t GeneralLineWeight = 256;

// The hook called every `everyLines` lines (1: after every line), a line through the command table
// counting `generalWeight` (1: every line alike, so that every way of running lines calls it after
// the same lines); nullptr for none. Returns the hook that was set, so that a caller can put it back.
LineHook* SetLineHook(LineHook* hook, int32_t everyLines = HookLines, int32_t generalWeight = GeneralLineWeight);

// What the loop reads: the hook, its count and the weight of a line through the command table.
extern LineHook* ActiveLineHook;
extern int32_t LineHookCount;
extern int32_t LineHookGeneralWeight;

// Calls the hook now, for a command that blocks (a pause) and so runs no lines meanwhile.
inline void CallLineHook() {
    if (ActiveLineHook) ActiveLineHook->Call();
}

// Sets a hook for as long as it lives, and puts the one before it back afterwards.
class ScopedLineHook {
public:
    ScopedLineHook(LineHook& hook, int32_t everyLines = HookLines, int32_t generalWeight = GeneralLineWeight)
        : saved_(ActiveLineHook), savedCount_(LineHookCount), savedWeight_(LineHookGeneralWeight) {
        SetLineHook(&hook, everyLines, generalWeight);
    }
    ~ScopedLineHook() { SetLineHook(saved_, savedCount_, savedWeight_); }
    ScopedLineHook(const ScopedLineHook&) = delete;
    ScopedLineHook& operator=(const ScopedLineHook&) = delete;

private:
    LineHook* saved_;
    int32_t savedCount_;
    int32_t savedWeight_;
};
