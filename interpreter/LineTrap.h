// How a debugger or a trace sees the lines of a running script: while a trap is set, the loop
// counts the script lines that it starts and calls the trap before a marked line, or before any
// line once the count has reached a mark, so that the trap may stop the script there by throwing.
// With no trap set the loop runs exactly as it always has, at its full speed.
#pragma once

#include <cstdint>
#include <vector>

class LineTrap {
public:
    virtual ~LineTrap() = default;
    // Line `line` (from 0) is about to run; LinesRun counts the lines started before it. A throw
    // leaves the line unrun, NextLine on it, so that running on from NextLine starts with it.
    virtual void Before(int32_t line) = 0;
};

// The trap, or nullptr for none.
extern LineTrap* ActiveLineTrap;
// Script lines started while a trap was set (lines outside the script are not counted).
extern int64_t LinesRun;
// The trap is called before every line once LinesRun has reached this count.
extern int64_t TrapAtCount;
// Non-zero at a line's index: the trap is called before that line. The loop makes it long enough.
extern std::vector<uint8_t> TrappedLines;
// The budget of lines that a handler section had left when the loop last called the trap (or
// stopped for any other reason) in a section, so that a section stopped there can be run on.
extern int64_t SectionLinesLeft;

// No count reached ever: the trap is called only before marked lines.
inline constexpr int64_t NoTrapCount = INT64_MAX;
