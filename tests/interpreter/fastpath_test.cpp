// The loop runs common lines in a compact form of its own. What a script ends with, run both ways, is
// checked by the scripts of tests/scripts (language_scripts_test.cpp); here, what only C++ can see: which lines are
// joined, and when the loop lets the attention handler in.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "interpreter/Runner.h"

namespace {
// Runs `script` as "run" does with Attention raised, calling `handler` when the loop lets it in.
void RunWithAttention(const char* script, void (*handler)()) {
    AttentionHandler = handler;
    LoadScript(script);
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    Attention = true;
    RunMain();
    Attention = false;
    AttentionHandler = nullptr;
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

// An interrupt raised while the fast loop runs is seen between two lines, with the parse state
// and NextLine of the line last run.
TEST(FastPath, AttentionStopsAnEndlessLoopBetweenTwoLines) {
    static int calls;
    calls = 0;
    RunWithAttention("let #10 0\n:loop\nadd #10 1\ngoto loop", [] {
        Attention = false;
        if (++calls == 1) Running = false;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Running);
    EXPECT_EQ(NextLine, 1);
    EXPECT_EQ(CurrentLine(), "let #10 0");
    EXPECT_EQ(Arg1(), "#10");
}

// With Attention kept raised the handler runs after every line, between the two lines of a joined
// pair too, and either way of running lines calls it as often.
TEST(FastPath, AttentionKeptRaisedSeesEveryLine) {
    static int calls;
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast forms" : "general way");
        calls = 0;
        FastForms = fast;
        RunWithAttention("let #10 0\n:loop\nadd #10 1\nif< #10 9 loop\nend", [] { ++calls; });
        FastForms = true;
        EXPECT_EQ(Registers[10], 10);
        EXPECT_EQ(calls, 2 + 10 * 2) << "the let, the label, ten adds and ten jumps; none after \"end\"";
    }
}

// A handler that stops the program between the add and the jump of a joined pair finds the state
// of the add line, and the jump does not run.
TEST(FastPath, AttentionBetweenTheLinesOfAJoinedPairSeesTheFirst) {
    RunWithAttention("let #10 0\n:loop\nadd #10 1\nif< #10 9 loop\nend", [] {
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
}  // namespace
