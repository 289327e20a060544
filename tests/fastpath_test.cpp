// The main-program loop runs common lines in a compact form of its own; every script must end in
// exactly the state that running each line through RunLine and the command table gives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "interpreter/Runner.h"

namespace {
// The main program as RunLine alone runs it: the reference for the fast loop.
void RunLineByLine() {
    while (Running) {
        if (NextLine > Script.Count()) return;
        if (RunLine()) return;
    }
}

struct Outcome {
    std::array<int32_t, RegisterCount + 1> registers;
    int32_t nextLine;
    bool running;
    uint32_t seed;
    std::string currentLine, command, error;
    std::array<std::string, 5> args;
};

Outcome RunWith(const std::string& script, void (*runner)()) {
    LoadScript(script);
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    Outcome out;
    try {
        runner();
    } catch (const ScriptError& e) {
        out.error = e.what();
    }
    out.registers = Registers;
    out.nextLine = NextLine;
    out.running = Running;
    out.seed = RandomSeed;
    out.currentLine = CurrentLine();
    out.command = Command();
    for (int i = 1; i <= 5; ++i) out.args[i - 1] = Arg(i);
    return out;
}

const char* const Scripts[] = {
    // Counting loops: an add or sub joined with the jump after it, for each relation.
    "let #10 0\n:loop\nadd #10 1\nif< #10 999 loop\nend",
    "let #10 50\n:loop\nsub #10 3\nif> #10 0 loop\nend x y",
    "let #10 0\n:loop\nadd #10 7\nif# #10 700 loop\nend",
    "let #10 0\n:loop\nadd #10 1\nif= #10 1 loop\nlet #11 5",
    // The jump compares another register than the one added to.
    "let #10 0\nlet #11 0\n:loop\nadd #11 2\nadd #10 1\nif< #10 10 loop\n] done",
    "let #10 0\n:loop\nadd #10 1\nadd #11 2\nif< #10 10 loop",
    // A jump into the middle of a joined pair, and a jump back onto the add.
    "let #10 0\ngoto mid\n:top\nadd #10 5\n:mid\nif< #10 20 top\nend",
    "let #10 0\n:top\nadd #10 1\nif< #10 3 top\nadd #12 1\nif< #12 3 top",
    // Wrap-around at the ends of the 32-bit range.
    "let #10 2147483646\nadd #10 1\nadd #10 1\nsub #10 1\nlet #11 -2147483648\nsub #11 1",
    // "rnd" with a literal bound, and "let".
    "let #10 0\n:loop\nrnd #11 480\nrnd #12 288\nadd #10 1\nif< #10 50 loop\nrnd #13 -1",
    // Lines that run nothing: comments, labels, empty and blank lines, unknown words, handler
    // labels, jumps to labels that do not exist, and commands missing an operand.
    "add #10 1 a b c\n] comment\n:label\n\n   \nEND\n@timer\ngoto nowhere\nif< #10 5 nowhere\nadd #10",
    "add #10 1 a b c\nif<\n] after a line without operands",
    // The general path mixed in: names, out-of-range registers, register operands, mul and div.
    "var #20 count\nlet count 3\n:loop\nadd count 1\nif< count 10 loop\nadd #0 1\nadd #100 1\nlet #11 #20",
    "let #10 7\nmul #10 3\ndiv #10 2\nadd #10 #10\nif< #10 #10 there\n:there\nlet #0 5",
    // A name spelt like a number is a name as a destination.
    "var #15 12\nadd 12 4\nlet 12 12",
    // Running past the last line, with and without a trailing comment or label.
    "let #10 1\nadd #10 1",
    "let #10 1\n] last",
    "let #10 1\ngoto end\n:end",
    // "stop" halts with Running false; an error ends the run at its line.
    "let #10 0\n:loop\nadd #10 1\nif< #10 5 loop\nstop\nadd #10 100",
    "let #10 4\n:loop\nsub #10 1\nlet #11 12\ndiv #11 #10\ngoto loop",
    // The topmost of two equal labels; a label with a blank before it is none.
    ":a\nadd #10 1\nif< #10 3 a\n:a\nadd #11 1\n :b\ngoto b",
};

TEST(FastPath, EndsInTheStateThatRunningLineByLineGives) {
    for (const char* script : Scripts) {
        SCOPED_TRACE(script);
        const Outcome fast = RunWith(script, RunMain);
        const Outcome reference = RunWith(script, RunLineByLine);
        EXPECT_EQ(fast.registers, reference.registers);
        EXPECT_EQ(fast.nextLine, reference.nextLine);
        EXPECT_EQ(fast.running, reference.running);
        EXPECT_EQ(fast.seed, reference.seed);
        EXPECT_EQ(fast.currentLine, reference.currentLine);
        EXPECT_EQ(fast.command, reference.command);
        EXPECT_EQ(fast.args, reference.args);
        EXPECT_EQ(fast.error, reference.error);
    }
}

TEST(FastPath, ACountingLoopCountsAndLeavesItsLastLineAsCurrent) {
    const Outcome out = RunWith("let #10 0\n:loop\nadd #10 1\nif< #10 99999 loop\n] after", RunMain);
    EXPECT_EQ(out.registers[10], 100000);
    EXPECT_EQ(out.currentLine, "");  // the empty line read past the end
    EXPECT_EQ(out.args[0], "#10");   // the jump line set the operands last
    EXPECT_EQ(out.args[1], "99999");
    EXPECT_EQ(out.args[2], "loop");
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
        const Outcome out = RunWith(script, RunMain);
        EXPECT_EQ(out.registers[10], 10);
        EXPECT_EQ(Script.Ops()[comments + 3].Kind, FastKind::AddIf);
    }
}

// An interrupt raised while the fast loop runs is seen between two lines, with the parse state
// and NextLine of the line last run.
TEST(FastPath, AttentionStopsAnEndlessLoopBetweenTwoLines) {
    static int calls;
    calls = 0;
    AttentionHandler = [] {
        Attention = false;
        if (++calls == 1) Running = false;
    };
    LoadScript("let #10 0\n:loop\nadd #10 1\ngoto loop");
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    Attention = true;
    RunMain();
    AttentionHandler = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Running);
    EXPECT_EQ(NextLine, 1);
    EXPECT_EQ(CurrentLine(), "let #10 0");
    EXPECT_EQ(Arg1(), "#10");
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
