// The loop runs common lines in a compact form of its own. What a script ends with, run both ways, is
// checked by the scripts of tests/scripts (language_scripts_test.cpp); here, what only C++ can see: which lines are
// joined, and when the loop calls the line hook.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "interpreter/FastOps.h"
#include "interpreter/LineHook.h"
#include "interpreter/Runner.h"

namespace {
struct CallsHandler : LineHook {
    explicit CallsHandler(void (*handler)()) : handler(handler) {}
    void Call() override { handler(); }
    void (*handler)();
};

// Runs `script` as "run" does with a line hook called every `every` lines that calls `handler`.
void RunWithHook(const char* script, void (*handler)(), int every = 1) {
    CallsHandler hook(handler);
    ScopedLineHook scope(hook, every);
    LoadScript(script);
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    RunMain();
}

// The add and the jump after it run as one step however many lines stand before them, whichever
// of the two lines was decoded first.
TEST(FastPath, ACountingLoopIsJoinedWhereverItStands) {
    for (int comments : {0, 1, 2, 3}) {
        SCOPED_TRACE(comments);
        std::string script;
        for (int i = 0; i < comments; ++i) script += "] comment\n";
        // "let #11" is decoded first, and the add with it, before the jump line is
        script += "let #10 0\n:loop\nlet #11 5\nadd #10 1\nif< #10 9 loop\nend";
        RunScript(script);
        EXPECT_EQ(Registers[10], 10);
        EXPECT_EQ(Script.Ops()[comments + 3].Kind, FastKind::AddIf);
    }
}

// A hook that stops the script while the fast loop runs does so between two lines, with the parse state
// and NextLine of the line last run.
TEST(FastPath, HookStopsAnEndlessLoopBetweenTwoLines) {
    static int calls;
    calls = 0;
    RunWithHook("let #10 0\n:loop\nadd #10 1\ngoto loop", [] {
        if (++calls == 1) Running = false;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Running);
    EXPECT_EQ(NextLine, 1);
    EXPECT_EQ(CurrentLine(), "let #10 0");
    EXPECT_EQ(Arg(1), "#10");
}

// With a count of 1 the hook runs after every line, between the two lines of a joined
// pair too, and either way of running lines calls it as often.
TEST(FastPath, HookEveryLineSeesEveryLine) {
    static int calls;
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast forms" : "general way");
        calls = 0;
        FastForms = fast;
        RunWithHook("let #10 0\n:loop\nadd #10 1\nif< #10 9 loop\nend", [] { ++calls; });
        FastForms = true;
        EXPECT_EQ(Registers[10], 10);
        EXPECT_EQ(calls, 2 + 10 * 2) << "the let, the label, ten adds and ten jumps; none after \"end\"";
    }
}

// The hook comes once every so many lines, a joined pair split where the count ends between its two
// lines; a line run through the command table counts as GeneralLineWeight lines.
TEST(FastPath, HookComesOnceEverySoManyLines) {
    static int calls;
    struct Case {
        const char* script;
        int every;
        int expected;
    };
    const std::string generalLines = "mul #10 1\nmul #10 1\nmul #10 1\nmul #10 1\nmul #10 1\nmul #10 1\nend";
    // Drawings, which the loop runs itself, count the same.
    const std::string drawings = "cls 0\nshp 1 5 5\ncls 0\nshp 1 5 5\ncls 0\nshp 1 5 5\nend";
    const Case cases[] = {
        {"let #10 0\n:loop\nadd #10 1\nif< #10 99 loop\nend", 3, 202 / 3},  // the let, the label, 100 pairs
        {"let #10 0\n:loop\nadd #10 1\nif< #10 99 loop\nend", 7, 202 / 7},
        {generalLines.c_str(), 2 * GeneralLineWeight, 3},
        {generalLines.c_str(), 3 * GeneralLineWeight - 1, 2},
        {drawings.c_str(), 2 * GeneralLineWeight, 3},
        {drawings.c_str(), 3 * GeneralLineWeight - 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        calls = 0;
        RunWithHook(
            c.script, [] { ++calls; }, c.every);
        EXPECT_EQ(calls, c.expected);
    }
}

// After a drawing, which the loop runs itself, a hook finds the position that the general way leaves:
// the next line, and the drawing as the line last run and the last to set operands.
TEST(FastPath, ADrawingLeavesThePositionOfTheGeneralWay) {
    static std::vector<std::array<int32_t, 3>> seen;
    std::vector<std::array<int32_t, 3>> ways[2];
    for (bool fast : {true, false}) {
        seen.clear();
        FastForms = fast;
        RunWithHook("let #10 0\n:loop\ncls 0\nshp 1 #10 #10\nadd #10 1\nif< #10 3 loop\nend", [] {
            seen.push_back({NextLine, Script.IndexOf(CurrentParsed), Script.IndexOf(ArgsParsed)});
        });
        FastForms = true;
        ways[fast] = seen;
    }
    EXPECT_EQ(ways[true], ways[false]);
    EXPECT_EQ(ways[true].size(), 2u + 4 * 4) << "the let, the label, four rounds of four lines";
}

// A handler that stops the program between the add and the jump of a joined pair finds the state
// of the add line, and the jump does not run.
TEST(FastPath, HookBetweenTheLinesOfAJoinedPairSeesTheFirst) {
    RunWithHook("let #10 0\n:loop\nadd #10 1\nif< #10 9 loop\nend", [] {
        if (Registers[10] == 5) Running = false;
    });
    EXPECT_FALSE(Running);
    EXPECT_EQ(Registers[10], 5);
    EXPECT_EQ(NextLine, 3);
    EXPECT_EQ(CurrentLine(), "add #10 1");
}

// The script changes between a halt and the resumption: the loop reads the new lines.
TEST(FastPath, AResumedProgramRunsTheLinesOfTheNewText) {
    LoadScript("let #10 1\nstop\nadd #10 1\nend");
    NextLine = 0;
    Running = true;
    RunMain();
    ASSERT_FALSE(Running);
    Script.SetText("let #10 1\nstop\nadd #10 40\nend");
    Running = true;
    RunMain();
    EXPECT_EQ(Registers[10], 41);
    EXPECT_EQ(CurrentLine(), "end");
}
// A trace or a debugger tells the forms apart by their names: each form has one, and no two share it.
TEST(FastPath, EveryFormHasANameOfItsOwn) {
    std::set<std::string_view> names;
    for (int k = 0; k < static_cast<int>(FastKind::KindCount); ++k) {
        const std::string_view name = FastKindName(static_cast<FastKind>(k));
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_TRUE(FastKindName(FastKind::KindCount).empty());
}
}  // namespace
