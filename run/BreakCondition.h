// The condition of a breakpoint, in the language's own terms: "A op B" holds exactly when the line
// "ifop A B" would jump, so that `#10 > 500` holds from 500 on (as "if>" includes equality),
// `score = 0` when the register named SCORE holds 0, and `#3 # x` when #3 differs from X. The
// forms that other languages use read as the same tests: "==" as "=", "!=" as "#", ">=" as ">"
// and "<=" as "<".
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct DecodedLine;

class BreakCondition {
public:
    BreakCondition() = default;  // always holds
    // Reads `text`: empty for a condition that always holds; otherwise two operands with one of
    // "=", ">", "<", "#", "==", "!=", ">=" or "<=" between them, blanks around it optional but for
    // "#". Returns an error message in `error` and a condition that always holds when the text is
    // no condition.
    static BreakCondition Read(std::string_view text, std::string& error);

    // Whether it holds for the registers as they are now.
    bool Holds() const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::shared_ptr<const DecodedLine> jump_;  // the "if" line that reads it, null for always
};

// What a breakpoint's mark in the editor's margin says when the pointer rests on it: "breakpoint",
// or "breakpoint when #10 >= 500".
std::string BreakpointTipText(std::string_view condition);
// What the condition dialog asks for line `line` (from 0): "Stop before line 5 when (for example
// #10 >= 500):".
std::string ConditionPromptText(int line);
