// Register arithmetic: 32-bit wrap-around, truncating division and its two errors, and "rnd".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "interpreter/Runner.h"

namespace {
struct ArithCase {
    int32_t start;     // register 10 before the line
    const char* line;  // the command under test
    int reg;           // the register to look at afterwards
    int32_t expected;
};

const ArithCase ArithCases[] = {
    {0, "let #10 5", 10, 5},
    {0, "let #10 -2147483648", 10, INT32_MIN},
    {0, "let #10 0xffffffff", 10, -1},
    {2147483647, "add #10 1", 10, INT32_MIN},
    {-1, "add #10 -1", 10, -2},
    {INT32_MIN, "add #10 -1", 10, INT32_MAX},
    {INT32_MIN, "add #10 #10", 10, 0},
    {21, "add #10 #10", 10, 42},
    {INT32_MIN, "sub #10 1", 10, INT32_MAX},
    {0, "sub #10 -2147483648", 10, INT32_MIN},
    {INT32_MAX, "sub #10 -1", 10, INT32_MIN},
    {7, "sub #10 #10", 10, 0},
    {65536, "mul #10 65536", 10, 0},
    {65537, "mul #10 65537", 10, 131073},
    {INT32_MIN, "mul #10 -1", 10, INT32_MIN},
    {-3, "mul #10 7", 10, -21},
    {46341, "mul #10 #10", 10, -2147479015},
    {-7, "div #10 2", 10, -3},
    {7, "div #10 -2", 10, -3},
    {7, "div #10 2", 10, 3},
    {-7, "div #10 -2", 10, 3},
    {1, "div #10 2", 10, 0},
    {-1, "div #10 2", 10, 0},
    {INT32_MIN, "div #10 1", 10, INT32_MIN},
    {INT32_MIN, "div #10 2", 10, -1073741824},
    {INT32_MAX, "div #10 -1", 10, -INT32_MAX},
    {INT32_MIN, "div #10 #10", 10, 1},
    // A missing operand: nothing changes, register 1 included.
    {7, "add #10", 10, 7},
    {7, "add  5", 10, 7},
    {7, "add  5", 1, 0},
    {7, "div #10", 10, 7},
    {7, "let #10,,5", 10, 7},
    // A destination without "#" is a name; no register bears it, so register 1 is written.
    {7, "let 5 9", 1, 9},
    {7, "let 5 9", 5, 0},
    {7, "add speed 3", 1, 3},
    // Operands beyond the second are ignored.
    {7, "add #10 1 2 3", 10, 8},
};

TEST(Arithmetic, WrapsAndTruncates) {
    for (const ArithCase& c : ArithCases) {
        RunScript("let #10 " + std::to_string(c.start) + "\n" + c.line);
        EXPECT_EQ(Registers[c.reg], c.expected) << "start " << c.start << ", line \"" << c.line << '"';
    }
}

TEST(Arithmetic, FailingDivisionsRaiseAndLeaveTheRegister) {
    const struct {
        int32_t start;
        const char* line;
        const char* message;
    } cases[] = {
        {7, "div #10 0", "Division by zero"},
        {0, "div #10 0", "Division by zero"},
        {INT32_MIN, "div #10 0", "Division by zero"},
        {7, "div #10 #55", "Division by zero"},
        {7, "div #10 nothing", "Division by zero"},
        {INT32_MIN, "div #10 -1", "Integer overflow"},
        {INT32_MIN, "div #10 0xffffffff", "Integer overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            RunScript("let #10 " + std::to_string(c.start) + "\n" + c.line + "\nlet #10 99\nend");
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(Registers[10], c.start);
        EXPECT_EQ(NextLine, 2);  // abandoned right after the failing line
    }
}

// Runs `script` without resetting anything: a further run in the same process.
void RunAgain(std::string_view script) {
    Script.SetText(script);
    NextLine = 0;
    Running = true;
    RunMain();
}

std::vector<int32_t> Values(int from, int count) {
    return std::vector<int32_t>(Registers.begin() + from, Registers.begin() + from + count);
}

const std::vector<int32_t> FirstEight = {0, 3, 86, 20, 27, 67, 31, 16};

TEST(Rnd, FreshProcessSequenceWithBound100) {
    std::string script;
    for (int r = 11; r <= 18; ++r) script += "rnd #" + std::to_string(r) + " 100\n";
    RunScript(script);
    EXPECT_EQ(Values(11, 8), FirstEight);
}

TEST(Rnd, ASecondRunContinuesTheSequence) {
    RunScript("rnd #11 100\nrnd #12 100\nrnd #13 100\nend");
    RunAgain("rnd #14 100\nrnd #15 100\nrnd #16 100\nrnd #17 100\nrnd #18 100\nend");
    EXPECT_EQ(Values(11, 8), FirstEight);
}

TEST(Rnd, BoundsZeroOneAndNegative) {
    const struct {
        const char* script;
        std::vector<int32_t> values;  // registers 11 onwards
    } cases[] = {
        // Bounds 0 and 1 give 0 but advance the generator.
        {"rnd #11 0\nrnd #12 1\nrnd #13 100\nrnd #14 100", {0, 0, 86, 20}},
        {"rnd #11 1\nrnd #12 0\nrnd #13 1\nrnd #14 100", {0, 0, 0, 20}},
        // Bound -1 is 2^32 - 1: the second state, 134775814, less one.
        {"rnd #11 5\nrnd #12 -1", {0, 134775813}},
        {"rnd #11 -1\nrnd #12 -1\nrnd #13 -1", {0, 134775813, -596792290}},
        // Missing operands do not advance it.
        {"rnd #11\nrnd  100\nrnd #11 100\nrnd #12 100", {0, 3}},
        // The register that receives the number may also give the bound.
        {"let #11 100\nrnd #11 #11\nlet #12 100\nrnd #12 #12", {0, 3}},
    };
    for (const auto& c : cases) {
        RunScript(c.script);
        EXPECT_EQ(Values(11, static_cast<int>(c.values.size())), c.values) << c.script;
    }
}

TEST(Rnd, StaysInRangeForManyBounds) {
    RunScript("");
    for (int32_t bound : {2, 3, 7, 100, 1000, 65536, INT32_MAX}) {
        for (int i = 0; i < 200; ++i) {
            RunAgain("rnd #20 " + std::to_string(bound));
            ASSERT_GE(Registers[20], 0) << bound;
            ASSERT_LT(Registers[20], bound) << bound;
        }
    }
}
}  // namespace
