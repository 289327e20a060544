// Jumps to label lines, "stop", and a whole loop as scripts write it.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "events/Sections.h"
#include "interpreter/Flow.h"
#include "interpreter/Runner.h"

namespace {
struct JumpCase {
    int32_t reg;       // register 10 before the jump
    const char* line;  // the jump under test; "yes" is the label that records a jump
    bool jumps;
};

const JumpCase JumpCases[] = {
    {5, "if= #10 5 yes", true},
    {5, "if> #10 5 yes", true},
    {5, "if< #10 5 yes", true},
    {5, "if# #10 5 yes", false},
    {-1, "if< #10 1 yes", true},
    {-1, "if> #10 1 yes", false},
    {-1, "if= #10 1 yes", false},
    {-1, "if# #10 1 yes", true},
    {1, "if> #10 -1 yes", true},
    {1, "if< #10 -1 yes", false},
    {INT32_MIN, "if< #10 2147483647 yes", true},
    {INT32_MIN, "if> #10 2147483647 yes", false},
    {INT32_MAX, "if> #10 -2147483648 yes", true},
    {-1, "if= #10 0xffffffff yes", true},
    {6, "if> #10 5 yes", true},
    {4, "if> #10 5 yes", false},
    {4, "if< #10 5 yes", true},
    {6, "if< #10 5 yes", false},
    {6, "if= #10 #10 yes", true},
    // A missing operand: no jump even where the relation would hold.
    {5, "if= #10 5", false},
    {0, "if= #10  yes", false},
    {0, "if=  0 yes", false},
    {5, "if> #10 5,", false},
    {0, "goto", false},
    {0, "goto yes", true},
    {0, "goto yes extra", true},
    // A label no line bears, or one written in another case, is not found.
    {0, "goto nowhere", false},
    {0, "goto YES", false},
    {5, "if= #10 5 Yes", false},
    {0, "goto ye", false},
    // Without "#" the first operand is a name; none exists, so register 1 (0) is compared.
    {5, "if= 5 0 yes", true},
    {5, "if= 5 5 yes", false},
};

TEST(Flow, ConditionalAndUnconditionalJumps) {
    for (const JumpCase& c : JumpCases) {
        RunScript("let #10 " + std::to_string(c.reg) + "\n" + c.line + "\nlet #11 1\nend\n:yes\nlet #11 2\nend");
        EXPECT_EQ(Registers[11], c.jumps ? 2 : 1) << "register " << c.reg << ", line \"" << c.line << '"';
    }
}

struct LabelCase {
    const char* script;
    const char* label;
    int32_t nextLine;  // after FindLabel; 42 means unchanged
};

// clang-format off
const LabelCase LabelCases[] = {
    {":a\nx\n:a\ny", "a", 1},      // the topmost of equal labels
    {"x\n:a\n:a", "a", 2},
    {"x\ny\n:a", "a", 3},          // on the last line: the line count
    {"x\n:a\n", "a", 2},
    {"x\n:a \ny", "a", 42},        // trailing blank
    {"x\n:a\t\ny", "a", 42},
    {"x\n :a\ny", "a", 42},        // blank before the colon
    {":A", "a", 42},
    {":a", "A", 42},
    {":ab", "a", 42},
    {":a", "ab", 42},
    {"]:a\n:a", "a", 2},
    {"a", "a", 42},
    {"::a\n:a", ":a", 1},
    {":\xE9t\xE9", "\xE9t\xE9", 1},
    {":\xE9t\xE9", "\xC9T\xC9", 42},
    {"", "a", 42},
    {"\n\n\n", "a", 42},
    {"x\r\n:a\r\n", "a", 42},      // the interpreter's text has '\n' breaks only; a CR is a character
};
// clang-format on

TEST(Flow, FindLabelTakesTheTopmostWholeLine) {
    for (const LabelCase& c : LabelCases) {
        LoadScript(c.script);
        NextLine = 42;
        FindLabel(c.label);
        EXPECT_EQ(NextLine, c.nextLine) << '"' << c.script << "\", label \"" << c.label << '"';
    }
}

TEST(Flow, JumpToALabelOnTheLastLineEndsTheMainProgram) {
    RunScript("goto last\nlet #10 1\n:last");
    EXPECT_EQ(Registers[10], 0);
    EXPECT_TRUE(Running);
    // The jump set NextLine to the line count; one empty line more ran, and the loop ended.
    EXPECT_EQ(NextLine, 4);
}

TEST(Flow, JumpsFromASectionGoToTheTopmostLabelAnywhere) {
    const char* script =
        ":dup\n"        // 0
        "let #11 1\n"   // 1
        "end\n"         // 2
        "@keypr\n"      // 3
        "goto dup\n"    // 4
        "let #11 9\n"   // 5
        "end\n"         // 6
        ":dup\n"        // 7
        "let #11 2\n"   // 8
        "end\n"         // 9
        "@btlft\n"      // 10
        "goto below\n"  // 11
        "end\n"         // 12
        ":below\n"      // 13
        "let #12 3\n"   // 14
        "end";          // 15
    LoadScript(script);
    NextLine = 5;
    RunSection(4);
    EXPECT_EQ(Registers[11], 1);
    EXPECT_EQ(NextLine, 5);  // restored: the section ended at an "end"
    RunSection(11);
    EXPECT_EQ(Registers[12], 3);
    EXPECT_EQ(NextLine, 5);
    // A single jump line run on its own moves NextLine straight to the topmost label.
    NextLine = 4;
    RunLine();
    EXPECT_EQ(NextLine, 1);
}

TEST(Flow, StopHaltsAfterItsLineWithOrWithoutOperands) {
    for (const char* stop : {"stop", "stop 1 2", "stop x,y"}) {
        RunScript(std::string("let #10 1\n") + stop + "\nlet #10 2\nend");
        EXPECT_FALSE(Running) << stop;
        EXPECT_EQ(NextLine, 2) << stop;
        EXPECT_EQ(Registers[10], 1) << stop;
        // Resuming continues with the line after "stop".
        ResumeMain();
        EXPECT_EQ(Registers[10], 2) << stop;
        EXPECT_TRUE(Running) << stop;
    }
}

// The loop of a typical script: a named position moved by 4 until it passes 400.
TEST(Flow, ScriptLoopCountsTo400WithANamedRegister) {
    RunScript(
        "var #10 x\n"
        "let x 0\n"
        "let #20 0\n"
        ":loop\n"
        "add x 4\n"
        "add #20 1\n"
        "if< x 400 loop\n"
        "end");
    EXPECT_EQ(Registers[10], 404);  // "if<" jumps while the register is at most 400
    EXPECT_EQ(Registers[20], 101);
    EXPECT_EQ(RegisterNames[10], "X");
    EXPECT_TRUE(Running);
    EXPECT_EQ(NextLine, 8);
}
}  // namespace
