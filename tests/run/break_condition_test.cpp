// A breakpoint's condition: every way of writing a relation, read as the "if" line it stands for
// and tested on the registers as they are; texts that are no condition, with the reason; and what
// the margin's mark says of a breakpoint.
#include <gtest/gtest.h>

#include <string>

#include "Unit5.h"
#include "run/BreakCondition.h"
#include "run/StartValues.h"

namespace {
TEST(BreakCondition, EveryRelationHoldsAsItsIfLineWouldJump) {
    // Registers and their names are globals shared with other tests, so they are reset here and
    // again at the end.
    WindowStartValues();
    // The name is stored in capitals while the cases write "bx": it is found in either case, and
    // Text() keeps it as written.
    RegisterNames[10] = "BX";
    // clang-format off
    const struct { const char* text; const char* read; bool below, at, above; } cases[] = {
        // #10 holds 495, 496 and 497 in turn; the value compared with is 496.
        {"#10 > 496",   "#10 > 496",  false, true,  true},   // "if>" includes equality
        {"#10 >= 496",  "#10 >= 496", false, true,  true},
        {"bx>=496",     "bx >= 496",  false, true,  true},
        {"#10 < 496",   "#10 < 496",  true,  true,  false},
        {"#10 <= 496",  "#10 <= 496", true,  true,  false},
        {"#10<=496",    "#10 <= 496", true,  true,  false},
        {"#10 = 496",   "#10 = 496",  false, true,  false},
        {"#10 == 496",  "#10 == 496", false, true,  false},
        {"bx==496",     "bx == 496",  false, true,  false},
        {"#10 # 496",   "#10 # 496",  true,  false, true},
        {"#10 != 496",  "#10 != 496", true,  false, true},
        {"bx!=496",     "bx != 496",  true,  false, true},
        {" #10 >=  #11 ", "#10 >= #11", false, true, true},  // #11 holds 496
    };
    // clang-format on
    Registers[11] = 496;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const BreakCondition condition = BreakCondition::Read(c.text, error);
        ASSERT_EQ(error, "");
        // Text() puts one blank on each side of the relation whatever the spacing was, and "=="
        // and "!=" stay as typed.
        EXPECT_EQ(condition.Text(), c.read);
        const bool expected[] = {c.below, c.at, c.above};
        for (int i = 0; i < 3; ++i) {
            // The condition is read once and tested three times. Holds must look at the registers
            // at each call, not keep the values from when it was read.
            Registers[10] = 495 + i;
            EXPECT_EQ(condition.Holds(), expected[i]) << "#10 = " << Registers[10];
        }
    }
    WindowStartValues();
}

TEST(BreakCondition, TextThatIsNoConditionIsRefusedWithTheFormsThatRead) {
    // Relations with their signs swapped or doubled are refused, and so is anything after the
    // value. "#10 #5" fails although "#10 # 496" reads: a '#' right against a number does not
    // serve as the relation.
    const char* const refused[] = {"#10",     "#10 >",     "> 5",    "#10 => 5", "#10 =< 5", "#10 <> 5",
                                   "#10 ! 5", "#10 >== 5", "#10 #5", "a b = 5",  "#10 = 5 6"};
    for (const char* text : refused) {
        std::string error;
        const BreakCondition condition = BreakCondition::Read(text, error);
        EXPECT_EQ(error,
                  "A condition reads like #10 >= 500 or score = 0: a register, one of = > < # == != >= <=, a value")
            << text;
        EXPECT_EQ(condition.Text(), "") << text;
        // A refused condition holds, just like an empty one. Callers have to look at the error, or
        // the breakpoint would stop every time.
        EXPECT_TRUE(condition.Holds()) << text;
    }
    // The error starts filled to show that a successful Read clears it.
    std::string error = "left over";
    EXPECT_EQ(BreakCondition::Read("   ", error).Text(), "");
    EXPECT_EQ(error, "") << "no text: a breakpoint that always stops";
}

TEST(BreakCondition, TheMarginsTipNamesTheCondition) {
    EXPECT_EQ(BreakpointTipText(""), "breakpoint");
    EXPECT_EQ(BreakpointTipText("  "), "breakpoint");
    // Blanks around the text are trimmed, and a text of blanks alone counts as no condition.
    EXPECT_EQ(BreakpointTipText(" bx >= 496 "), "breakpoint when bx >= 496");
}

TEST(BreakCondition, TheDialogAsksForTheLineCountedFromOne) {
    // Lines are numbered from 0 inside the program and from 1 for the user, so 41 is shown as 42.
    EXPECT_EQ(ConditionPromptText(0), "Stop before line 1 when (for example #10 >= 500):");
    EXPECT_EQ(ConditionPromptText(41), "Stop before line 42 when (for example #10 >= 500):");
}
}  // namespace
