// The trace is called before every line while it shows lines; past its limit it only lets the
// loop count them.
#include "run/LineTrace.h"

#include "interpreter/Cp1252.h"
#include "run/RegisterText.h"
#include "run/TerminalText.h"

LineTrace::LineTrace(std::string scriptName, int64_t limit, std::ostream& out)
    : script_(TerminalText(scriptName)), limit_(limit), out_(out), before_(ActiveLineTrap) {
    ActiveLineTrap = this;
    LinesRun = 0;
    TrapAtCount = 0;
    TrappedLines.clear();
}

LineTrace::~LineTrace() { Finish(); }

void LineTrace::ChangesOfLastLine() {
    if (!pending_) return;
    pending_ = false;
    for (int r = 1; r <= RegisterCount; ++r)
        if (Registers[r] != registers_[r] || RegisterNames[r] != names_[r])
            out_ << "    " << TerminalText(RegisterText(r)) << "\n";
}

void LineTrace::Before(int32_t line) {
    ChangesOfLastLine();
    if (shown_ == limit_) {
        TrapAtCount = NoTrapCount;  // the loop goes on counting the lines
        return;
    }
    ++shown_;
    out_ << script_ << ":" << line + 1 << ": " << TerminalText(Cp1252ToUtf8(Script.Line(line))) << "\n";
    registers_ = Registers;
    names_ = RegisterNames;
    pending_ = true;
}

void LineTrace::Finish() {
    if (finished_) return;
    finished_ = true;
    ChangesOfLastLine();
    if (ActiveLineTrap == this) ActiveLineTrap = before_;
    TrapAtCount = NoTrapCount;
    if (LinesRun > shown_)
        out_ << "kelvo: " << LinesRun - shown_ << " more lines ran; --trace-limit sets how many are shown\n";
}
