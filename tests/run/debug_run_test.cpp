// The debugger of the run layer with no window: breakpoints and their conditions, the moves from a
// stop (step, step frame, run to a line, continue), watches, stops in handler sections, the run's
// clock while stopped, stepping back (and drawing a slot that it put back) and a script changed
// while stopped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BmpWriter.h"
#include "Unit5.h"
#include "WorkingFolder.h"
#include "interpreter/LineTrap.h"
#include "run/DebugRun.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
using Kind = RunOutcome::Kind;
using Reason = StopView::Reason;
const ScriptEvent Start{ScriptEvent::Kind::Start};
const ScriptEvent Tick{ScriptEvent::Kind::Tick};

void Load(const std::string& text) {
    WindowStartValues();
    Script.SetText(text);
}

// Lines from 0: a counting loop whose add and jump the fast loop would join.
const char* const Counting =
    "let #10 0\n"        // 0
    ":top\n"             // 1
    "add #10 100\n"      // 2
    "if< #10 900 top\n"  // 3
    "let #11 1\n"        // 4
    "end\n";             // 5

TEST(DebugRun, BreakpointStopsBeforeItsLineWhenItsConditionHolds) {
    // clang-format off
    const struct { const char* condition; std::vector<int32_t> stops; } cases[] = {
        {"", {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"#10 > 500", {500, 600, 700, 800, 900, 1000}},  // "if>" holds from 500 on
        {"#10<300", {100, 200, 300}},
        {"#10 >= 800", {800, 900, 1000}},
        {"count != 100", {200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"#10 = 700", {700}},
        {"#10 # 100", {200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"count = 400", {400}},                          // a name, as the script gives it
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        Load(std::string("var #10 count\n") + Counting);
        DebugRun debug;
        ASSERT_EQ(debug.SetBreakpoint(4, c.condition), "");
        std::vector<int32_t> stops;
        RunOutcome outcome = debug.Run(Start);
        while (outcome.kind == Kind::Paused && stops.size() < 20) {
            EXPECT_EQ(outcome.line, 4);
            EXPECT_EQ(debug.View().reason, Reason::Breakpoint);
            EXPECT_EQ(Registers[11], 0) << "the line after was not run";
            stops.push_back(Registers[10]);
            outcome = debug.Continue();
        }
        EXPECT_EQ(outcome.kind, Kind::Ended);
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(Registers[11], 1);
    }
}

TEST(DebugRun, AConditionThatIsNoConditionIsRefused) {
    DebugRun debug;
    for (const char* text : {"#10", "#10 >", "> 5", "#10 => 5", "a b = 5"}) {
        EXPECT_NE(debug.SetBreakpoint(3, text), "") << text;
        EXPECT_TRUE(debug.Breakpoints().empty()) << text;
    }
}

TEST(DebugRun, BreakpointsFollowTheirLinesAsLinesAreInsertedAndDeleted) {
    DebugRun debug;
    for (int32_t line : {2, 5, 6, 9}) debug.SetBreakpoint(line, line == 9 ? "#1 = 2" : "");
    debug.ShiftLines(3, 2);   // two lines inserted before line 3
    debug.ShiftLines(7, -2);  // lines 7 and 8 deleted, and their breakpoints (of lines 5 and 6)
    std::vector<std::pair<int32_t, std::string>> left;
    for (const auto& [line, condition] : debug.Breakpoints()) left.emplace_back(line, condition.Text());
    const std::vector<std::pair<int32_t, std::string>> expected = {{2, ""}, {9, "#1 = 2"}};
    EXPECT_EQ(left, expected);
}

TEST(DebugRun, StepsRunOneLineAndLandOnAJumpsTarget) {
    Load(Counting);
    DebugRun debug;
    debug.SetBreakpoint(3);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);
    EXPECT_EQ(Registers[10], 100);
    // The jump back to "top" lands on the line after the label.
    const struct {
        int32_t line;
        int32_t value;
        std::vector<int32_t> changed;
    } steps[] = {{2, 100, {}}, {3, 200, {10}}, {2, 200, {}}, {3, 300, {10}}};
    for (const auto& s : steps) {
        const RunOutcome outcome = debug.Step();
        ASSERT_EQ(outcome.kind, Kind::Paused);
        EXPECT_EQ(outcome.line, s.line);
        EXPECT_EQ(debug.View().reason, Reason::Step);
        EXPECT_EQ(Registers[10], s.value);
        EXPECT_EQ(debug.View().changed, s.changed);
    }
    debug.ClearBreakpoint(3);  // else it stops the run on the way
    const RunOutcome to = debug.RunTo(4);
    ASSERT_EQ(to.kind, Kind::Paused);
    EXPECT_EQ(to.line, 4);
    EXPECT_EQ(debug.View().reason, Reason::RunTo);
    EXPECT_EQ(Registers[10], 1000);
    EXPECT_EQ(debug.Continue().kind, Kind::Ended);
    EXPECT_FALSE(debug.Stopped());
    EXPECT_EQ(debug.Continue().kind, Kind::Ended) << "nothing to continue: refused";
    EXPECT_NE(debug.View().refused, "");
}

TEST(DebugRun, StepFrameStopsAfterTheNextFrameShown) {
    Load("let #1 0\n:loop\nadd #1 1\nbuffer on\ncls #1\nbuffer\nadd #2 1\npause 10\nif< #1 5 loop\nend\n");
    DebugRun debug;
    debug.SetBreakpoint(2);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);
    debug.ClearBreakpoint(2);  // else the next round stops there first
    // The flip of "buffer" on line 5 shows a frame first; then each "pause".
    const struct {
        int32_t line;
        int32_t one, two;
    } frames[] = {{6, 1, 0}, {8, 1, 1}, {6, 2, 1}};
    for (const auto& f : frames) {
        const RunOutcome outcome = debug.StepFrame();
        ASSERT_EQ(outcome.kind, Kind::Paused);
        EXPECT_EQ(outcome.line, f.line);
        EXPECT_EQ(debug.View().reason, Reason::Frame);
        EXPECT_EQ(Registers[1], f.one);
        EXPECT_EQ(Registers[2], f.two);
    }
}

TEST(DebugRun, AWatchStopsAfterTheLineThatChangedItsRegister) {
    Load("let #5 1\nlet #6 2\nlet #6 2\nlet #7 3\nlet #6 4\nend\n");
    DebugRun debug;
    debug.SetWatch(6, true);
    RunOutcome outcome = debug.Run(Start);
    ASSERT_EQ(outcome.kind, Kind::Paused);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(debug.View().reason, Reason::Watch);
    EXPECT_EQ(debug.View().watched, 6);
    outcome = debug.Continue();  // line 2 gives #6 the value it has: no change
    ASSERT_EQ(outcome.kind, Kind::Paused);
    EXPECT_EQ(outcome.line, 5);
    EXPECT_EQ(Registers[6], 4);
    EXPECT_EQ(debug.Continue().kind, Kind::Ended);
}

TEST(DebugRun, ASectionStopsAtItsBreakpointAndStepsBackToWaitingAtItsEnd) {
    Load("let #1 7\ntimer on 20\ngoto done\n@timer\nadd #2 1\nadd #3 1\nend\n:done\nlet #4 1\n");
    DebugRun debug;
    debug.SetBreakpoint(5);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Ended);
    const int32_t mainNext = NextLine;
    RunOutcome outcome = debug.Run(Tick);
    ASSERT_EQ(outcome.kind, Kind::Paused);
    EXPECT_EQ(outcome.line, 5);
    EXPECT_EQ(debug.View().section, TimerLabel);
    EXPECT_EQ(Registers[2], 1);
    EXPECT_EQ(debug.Step().line, 6);
    EXPECT_EQ(debug.Run(Tick).kind, Kind::Paused) << "no event runs while stopped";
    EXPECT_NE(debug.View().refused, "");
    EXPECT_EQ(debug.Step().kind, Kind::Ended) << "the step ran \"end\": the section is over";
    EXPECT_EQ(NextLine, mainNext) << "the main program's place is back";
    EXPECT_EQ(Registers[3], 1);
    // The next tick stops at the breakpoint again, from the section's start.
    outcome = debug.Run(Tick);
    ASSERT_EQ(outcome.kind, Kind::Paused);
    EXPECT_EQ(Registers[2], 2);
    EXPECT_EQ(Registers[3], 1);
}

TEST(DebugRun, TheRunsClockStandsStillWhileStopped) {
    int64_t wall = 1000;
    Load(Counting);
    DebugRun debug([&] { return wall; });
    debug.SetBreakpoint(4);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);
    const int64_t stoppedAt = debug.Now();
    wall += 5000;
    EXPECT_EQ(debug.Now(), stoppedAt);
    debug.Continue();
    wall += 30;
    EXPECT_EQ(debug.Now(), stoppedAt + 30);
}

TEST(DebugRun, StepBackAndFrameBackPutTheStateBackAsItWas) {
    Load("let #1 0\n:loop\nadd #1 1\ncls #1\nrnd #2 1000\npause 10\nif< #1 8 loop\nend\n");
    DebugRun debug;
    debug.SetBreakpoint(2);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);
    for (int i = 0; i < 3; ++i) debug.Continue();  // three frames shown
    struct Seen {
        int32_t line;
        std::array<int32_t, RegisterCount + 1> registers;
        uint32_t seed;
        std::vector<uint32_t> screen;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 9; ++i) {
        seen.push_back({debug.View().line, Registers, RandomSeed, Screen.Pixels});
        ASSERT_EQ(debug.Step().kind, Kind::Paused);
    }
    for (int i = 8; i >= 0; --i) {
        SCOPED_TRACE(i);
        const RunOutcome back = debug.StepBack();
        ASSERT_EQ(back.kind, Kind::Paused);
        EXPECT_EQ(debug.View().reason, Reason::Back);
        EXPECT_EQ(back.line, seen[i].line);
        EXPECT_EQ(Registers, seen[i].registers);
        EXPECT_EQ(RandomSeed, seen[i].seed);
        EXPECT_EQ(Screen.Pixels, seen[i].screen);
    }
    // Forward again from the past: the same lines give the same state.
    for (int i = 1; i < 9; ++i) {
        ASSERT_EQ(debug.Step().kind, Kind::Paused);
        EXPECT_EQ(Registers, seen[i].registers);
    }
    // A frame back lands just after the last frame shown: before the line after a "pause".
    const RunOutcome frame = debug.FrameBack();
    ASSERT_EQ(frame.kind, Kind::Paused);
    EXPECT_EQ(frame.line, 6);
    const int32_t count = Registers[1];
    ASSERT_EQ(debug.FrameBack().kind, Kind::Paused);
    EXPECT_EQ(Registers[1], count - 1);
    // Continuing from the past stops at the breakpoint on the way, before the "add".
    const RunOutcome on = debug.Continue();
    ASSERT_EQ(on.kind, Kind::Paused);
    EXPECT_EQ(on.line, 2);
    EXPECT_EQ(Registers[1], count - 1);
    while (debug.Continue().kind == Kind::Paused) {}
    EXPECT_EQ(Registers[1], 9);
}

// A step back that puts back a slot's picture in its pixels: the slot is drawn as that picture,
// not by the runs of the one that the step back took away.
TEST(DebugRun, ASlotPutBackByAStepBackIsDrawnAsItIsThen) {
    WorkingFolder folder;
    BmpSpec first, second;
    first.width = second.width = 4;
    first.height = second.height = 1;
    first.pixels = {0xFF00FF, 0x112233, 0x445566, 0xFF00FF};
    second.pixels = {0x778899, 0xFF00FF, 0xFF00FF, 0xAABBCC};
    folder.Write("first.bmp", WriteBmp(first));
    folder.Write("second.bmp", WriteBmp(second));
    Load("shape 1 \"first\"\npause 10\nshp 1 0 0\nshape 1 \"second\"\npause 10\nshp 1 0 0\nend\n");
    DebugRun debug;
    debug.SetBreakpoint(5);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);  // the second picture loaded, not drawn
    const std::vector<uint32_t> drawn = Screen.Pixels;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(debug.StepBack().kind, Kind::Paused);  // the first picture back, not drawn
    ASSERT_EQ(debug.Step().kind, Kind::Paused);
    EXPECT_EQ(Screen.Pixels, drawn);
}

TEST(DebugRun, ScriptChangedWhileStoppedRefusesEveryMove) {
    Load(Counting);
    DebugRun debug;
    debug.SetBreakpoint(3);
    ASSERT_EQ(debug.Run(Start).kind, Kind::Paused);
    Script.SetText(Counting);  // the same text again changes nothing
    EXPECT_EQ(debug.Step().kind, Kind::Paused);
    EXPECT_EQ(debug.View().refused, "");
    Script.SetText(std::string(Counting) + "let #12 1\n");
    const std::array<int32_t, RegisterCount + 1> before = Registers;
    for (RunOutcome (DebugRun::*move)() :
         {&DebugRun::Continue, &DebugRun::Step, &DebugRun::StepFrame, &DebugRun::StepBack, &DebugRun::FrameBack}) {
        const RunOutcome outcome = (debug.*move)();
        EXPECT_EQ(outcome.kind, Kind::Paused);
        EXPECT_NE(debug.View().refused, "");
        EXPECT_EQ(outcome.text, debug.View().refused);
    }
    EXPECT_EQ(Registers, before);
    EXPECT_TRUE(debug.Stopped());
}

// With no breakpoint and no watch the lines run as without the debugger: no trap is set.
class TrapSeen : public WindowHost {
public:
    void ScreenChanged() override {}
    void ShowScreen() override {}
    void ResizeClient(int, int) override {}
    void Sleep(int32_t) override { trap = ActiveLineTrap; }
    void ApplyTimer(bool, uint32_t, bool) override {}
    LineTrap* trap = reinterpret_cast<LineTrap*>(1);
};

TEST(DebugRun, UnarmedItSetsNoTrap) {
    Load("let #1 5\npause 10\nlet #2 6\n");
    TrapSeen host;
    WindowHost* const before = std::exchange(Host, &host);
    DebugRun debug;
    EXPECT_EQ(debug.Run(Start).kind, Kind::Ended);
    Host = before;
    EXPECT_EQ(host.trap, nullptr);
    EXPECT_EQ(Registers[2], 6);
}

// The start that ends at "stop" leaves the main program halted, whether a front end runs it or the
// debugger does, armed or not; a later event ends, also while the main program still waits.
TEST(DebugRun, TheStartEndingAtStopIsHaltedHoweverItRuns) {
    const ScriptEvent key{ScriptEvent::Kind::Key, 0, 0, 0, 65};
    const std::vector<ScriptEvent> events = {Start, Tick, key};
    // clang-format off
    const struct { const char* script; std::vector<Kind> outcomes; } cases[] = {
        {"let #1 1\n",       {Kind::Ended, Kind::Ended, Kind::Ended}},
        {"stop\nlet #1 1\n", {Kind::Halted, Kind::Ended, Kind::Ended}},  // the tick leaves it halted, the key resumes it
        {"end\nstop\n",      {Kind::Ended, Kind::Ended, Kind::Ended}},
    };
    // clang-format on
    const struct {
        const char* name;
        std::function<void(DebugRun&)> arm;  // null: a front end's run without the debugger
    } ways[] = {
        {"front end", nullptr},
        {"debugger unarmed", [](DebugRun&) {}},
        {"debugger with a breakpoint", [](DebugRun& d) { d.SetBreakpoint(40); }},
        {"debugger with a watch", [](DebugRun& d) { d.SetWatch(20, true); }},
    };
    for (const auto& way : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.script);
            Load(c.script);
            DebugRun debug;
            if (way.arm) way.arm(debug);
            std::vector<Kind> outcomes;
            for (const ScriptEvent& event : events) {
                if (way.arm) outcomes.push_back(debug.Run(event).kind);
                else if (event.kind == ScriptEvent::Kind::Start) outcomes.push_back(RunProgram().kind);
                else outcomes.push_back(RunGuarded([&] { EventRun(event).RunOn(); }).kind);
            }
            EXPECT_EQ(outcomes, c.outcomes);
        }
}
}  // namespace
