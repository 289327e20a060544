// The history of stepping back holds no more bytes than its budget, whether the run shows big
// frames or none at all for millions of lines, and steps back as far as what it still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "Unit5.h"
#include "run/DebugRun.h"
#include "run/StartValues.h"

namespace {
using Kind = RunOutcome::Kind;

// Every round shows a frame that differs from the one before in every pixel of a 256 by 160
// screen; line 2 starts each round.
const char* const FlipLoop =
    "tela 256 160\n"
    ":loop\n"
    "add #1 1\n"
    "buffer on\n"
    "cls #1\n"
    "buffer\n"
    "if< #1 300 loop\n"
    "let #2 1\n"
    "end\n";
constexpr std::size_t FrameBytes = 256 * 160 * 4;

// No frame at all: the history has only the snapshots taken every so many lines (and the screen
// and back buffer of the newest, small here).
const char* const CountLoop =
    "tela 16 16\n"
    ":loop\n"
    "add #1 1\n"
    "if< #1 3000000 loop\n"
    "let #2 1\n"
    "end\n";

struct Case {
    const char* name;
    const char* script;
    std::size_t budget;
    std::size_t snapshotBytes;  // what each snapshot holds at the least
    int32_t watchLine;          // the budget is checked at every stop there
    const char* condition;      // of that stop
    int32_t lastLine;
    int32_t rounds;  // the value of #1 at the end
};

void ExpectWithinBudget(const Case& c) {
    WindowStartValues();
    Script.SetText(c.script);
    int64_t clock = 0;  // stands still: the age of a snapshot never lets it go
    DebugRun debug([&] { return clock; }, c.budget);
    ASSERT_EQ(debug.SetBreakpoint(c.watchLine, c.condition), "");
    debug.SetBreakpoint(c.lastLine);
    RunOutcome outcome = debug.Run({ScriptEvent::Kind::Start});
    int stops = 0;
    for (; outcome.kind == Kind::Paused && outcome.line == c.watchLine; outcome = debug.Continue()) {
        ++stops;
        const RunHistory& history = debug.History();
        ASSERT_LE(history.Bytes(), c.budget) << "at #1 = " << Registers[1];
        ASSERT_LE((history.Snapshots() - 1) * c.snapshotBytes, c.budget) << "at #1 = " << Registers[1];
    }
    ASSERT_EQ(outcome.kind, Kind::Paused) << outcome.text;
    ASSERT_EQ(outcome.line, c.lastLine);
    ASSERT_EQ(Registers[1], c.rounds);
    EXPECT_GT(stops, 0);
    EXPECT_LE(debug.History().Bytes(), c.budget);
    EXPECT_GT(debug.History().Snapshots(), 1) << "the budget holds more than the newest snapshot";

    // Back one line to the loop's last, then back over every earlier frame that is kept, each as
    // the run showed it.
    ASSERT_EQ(debug.StepBack().kind, Kind::Paused) << debug.View().refused;
    EXPECT_EQ(debug.View().refused, "");
    EXPECT_EQ(Registers[1], c.rounds);
    EXPECT_EQ(debug.View().line, c.lastLine - 1);
    const int kept = debug.History().Frames();
    int backs = 0;
    for (; debug.FrameBack().kind == Kind::Paused && debug.View().refused.empty(); ++backs) {
        ASSERT_FALSE(Screen.Pixels.empty());
        EXPECT_EQ(Screen.Pixels.front(), PixelFromColour(Registers[1]));
        EXPECT_EQ(Screen.Pixels.back(), PixelFromColour(Registers[1]));
    }
    EXPECT_TRUE(debug.Stopped());
    EXPECT_EQ(backs, std::max(kept - 1, 0)) << "the frame shown last is where the run stands";
    EXPECT_LT(static_cast<std::size_t>(backs) * c.snapshotBytes, c.budget);
    EXPECT_EQ(Registers[1], c.rounds - backs);
}

TEST(RunHistory, HoldsNoMoreThanItsBudgetAndStepsBackAsFarAsItHolds) {
    // "if<" jumps while #1 is at most its value: the loops end one above it.
    // clang-format off
    const Case cases[] = {
        {"big frames", FlipLoop, 4 << 20, FrameBytes, 2, "", 7, 301},
        {"no frame", CountLoop, 8 << 10, sizeof(RunHistory::Snapshot), 2, "#1 = 2000000", 4, 3000001},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWithinBudget(c);
    }
}
}  // namespace
