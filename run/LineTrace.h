// A trace of a run: every script line as it runs, "SCRIPT:LINE: text" (LINE from 1), followed by
// one indented line for each register that it changed, "#10 X = 484", up to a limit of lines;
// at the end, how many more lines ran than were shown. It watches the lines through a line trap.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "Unit5.h"
#include "interpreter/LineTrap.h"

class LineTrace : private LineTrap {
public:
    static constexpr int64_t DefaultLimit = 10'000;
    // Traces the lines run from now on, as the trap, until Finish.
    LineTrace(std::string scriptName, int64_t limit, std::ostream& out);
    ~LineTrace() override;
    LineTrace(const LineTrace&) = delete;
    LineTrace& operator=(const LineTrace&) = delete;
    // The last line's changes, and how many lines were left out; takes the trap down.
    void Finish();

private:
    void Before(int32_t line) override;
    void ChangesOfLastLine();

    std::string script_;
    int64_t limit_;
    std::ostream& out_;
    int64_t shown_ = 0;
    bool pending_ = false;  // a line was shown whose changes are not yet written
    std::array<int32_t, RegisterCount + 1> registers_{};
    std::array<std::string, RegisterCount + 1> names_;
    LineTrap* before_;
    bool finished_ = false;
};
