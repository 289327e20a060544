// Operand evaluation: numbers, "#" references and register names, as values and as destinations,
// and "var", which names registers.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "interpreter/Operands.h"
#include "interpreter/Runner.h"

namespace {
// A clean module state where register n holds 1000 + n, so that every read shows which register it
// came from; then `setup` runs as a script (usually "var" lines).
void Prepare(std::string_view setup) {
    LoadScript(setup);
    for (int n = 1; n <= RegisterCount; ++n) Registers[n] = 1000 + n;
    NextLine = 0;
    Running = true;
    RunMain();
}

struct OperandCase {
    const char* setup;
    std::string operand;
    int32_t value;      // EvalOperand
    int32_t register_;  // ResolveRegister
};

const std::string Hundred(100, '0');

// clang-format off
const OperandCase OperandCases[] = {
    // Absent, literal numbers and their limits.
    {"", "", 0, 1},
    {"", "5", 5, 1},
    {"", "-5", -5, 1},
    {"", "007", 7, 1},
    {"", "2147483647", 2147483647, 1},
    {"", "-2147483648", INT32_MIN, 1},
    {"", "2147483648", 0, 1},
    {"", "-2147483649", 0, 1},
    {"", "99999999999999999999", 0, 1},
    {"", "12abc", 0, 1},
    {"", "1.5", 0, 1},
    {"", "5-", 0, 1},
    // A leading "-" belongs to a literal number only.
    {"", "-", 0, 1},
    {"", "-x", 0, 1},
    {"", "--5", 0, 1},
    {"", "-#5", 0, 1},
    {"", "-0x10", 0, 1},
    // Hexadecimal.
    {"", "0x10", 16, 1},
    {"", "0X10", 16, 1},
    {"", "0xabcdef", 0xABCDEF, 1},
    {"", "0xABCDEF", 0xABCDEF, 1},
    {"", "0xffffffff", -1, 1},
    {"", "0x80000000", INT32_MIN, 1},
    {"", "0x1FFFFFFFF", 0, 1},
    {"", "0x000000001", 1, 1},
    {"", "0x", 0, 1},
    {"", "0x-1", 0, 1},
    {"", "0x1g", 0, 1},
    {"", "$10", 0, 1},
    {"", "x10", 0, 1},
    {"", "+5", 0, 1},
    // Register references.
    {"", "#5", 1005, 5},
    {"", "#05", 1005, 5},
    {"", "#+5", 1005, 5},
    {"", "#1", 1001, 1},
    {"", "#99", 1099, 99},
    {"", "#$10", 1016, 16},
    {"", "#x10", 1016, 16},
    {"", "#X10", 1016, 16},
    {"", "#0x10", 1016, 16},
    {"", "#", 0, 1},
    {"", "#abc", 0, 1},
    {"", "#5a", 0, 1},
    {"", "#--5", 0, 1},
    {"", "#-0x5", 0, 1},
    {"", "#" + Hundred.substr(1) + "5", 1005, 5},  // the 100th character after "#" still counts
    {"", "#" + Hundred + "5", 0, 0},                // the 101st does not
    // Numbers outside 1 to 99 read 0 and are handed on unchecked as destinations.
    {"", "#0", 0, 0},
    {"", "#100", 0, 100},
    {"", "#-3", 0, -3},
    {"", "#2147483647", 0, INT32_MAX},
    {"", "#-2147483648", 0, INT32_MIN},
    {"", "#$ffffffff", 0, -1},
    // Names, matched with a to z upper-cased on both sides.
    {"var #4 speed", "speed", 1004, 4},
    {"var #4 speed", "SPEED", 1004, 4},
    {"var #4 speed", "Speed", 1004, 4},
    {"var #4 speed", "speeds", 0, 1},
    {"var #4 speed", "spee", 0, 1},
    {"var #4 caf\xE9", "CAF\xE9", 1004, 4},
    {"var #4 caf\xE9", "CAF\xC9", 0, 1},
    {"var #4 CAF\xC9", "caf\xE9", 0, 1},
    {"var #4 $10", "$10", 1004, 4},
    {"var #4 x10", "X10", 1004, 4},
    {"var #4 +5", "+5", 1004, 4},
    {"var #4 _a[1]", "_A[1]", 1004, 4},
    {"", "nobody", 0, 1},
    // A name that begins with "#" is stored but never found.
    {"var #4 #foo", "#foo", 0, 1},
    {"var #4 #5", "#5", 1005, 5},
    // A name that begins with a digit or "-" is found only as a destination.
    {"", "5", 5, 1},
    {"var #4 7", "7", 7, 4},
    {"var #4 7", "#7", 1007, 7},
    {"var #4 9lives", "9LIVES", 0, 4},
    {"var #4 -x", "-x", 0, 4},
    {"var #4 -5", "-5", -5, 4},
    {"var #4 0x10", "0x10", 16, 4},
    // The lowest-numbered register with a name wins; a new name replaces the old one.
    {"var #7 dup\nvar #3 dup", "dup", 1003, 3},
    {"var #3 dup\nvar #7 dup", "dup", 1003, 3},
    {"var #7 dup\nvar #3 dup\nvar #3 other", "DUP", 1007, 7},
    {"var #4 a\nvar #4 b", "a", 0, 1},
    {"var #4 a\nvar #4 b", "b", 1004, 4},
    // "var" drops the first character of its register operand whatever it is, and evaluates the rest.
    {"var x7 seven", "seven", 1007, 7},
    {"var 77 seven", "seven", 1007, 7},
    {"var #07 seven", "seven", 1007, 7},
    {"let #3 12\nvar ##3 twelve", "twelve", 1012, 12},
    {"var #4 four\nlet #4 6\nvar #four six", "six", 1006, 6},
    {"var #0x1F hex", "hex", 1031, 31},
    // "var" with a missing operand or a number outside 1 to 99 names nothing.
    {"var x lost", "lost", 0, 1},
    {"var #0 lost", "lost", 0, 1},
    {"var #100 lost", "lost", 0, 1},
    {"var #-3 lost", "lost", 0, 1},
    {"var #4", "", 0, 1},
    {"var  lost", "lost", 0, 1},
};
// clang-format on

TEST(Operands, EvaluateAndResolveEveryForm) {
    for (const OperandCase& c : OperandCases) {
        Prepare(c.setup);
        SCOPED_TRACE(::testing::Message() << "setup \"" << c.setup << "\", operand \"" << c.operand << '"');
        EXPECT_EQ(EvalOperand(c.operand), c.value);
        EXPECT_EQ(ResolveRegister(c.operand), c.register_);
    }
}

TEST(Operands, VarStoresTheNameUpperCasedAndLeavesTheValue) {
    const struct {
        const char* setup;
        int reg;
        const char* name;
        // clang-format off
    } cases[] = {
        {"var #4 speed", 4, "SPEED"},       {"var #4 Caf\xE9", 4, "CAF\xE9"}, {"var #4 #foo", 4, "#FOO"},
        {"var #4 9lives", 4, "9LIVES"},     {"var #4 a\nvar #4 b", 4, "B"},   {"var #4 speed\nvar #4", 4, "SPEED"},
        {"var #3 dup\nvar #7 dup", 3, "DUP"}, {"var #3 dup\nvar #7 dup", 7, "DUP"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Prepare(c.setup);
        EXPECT_EQ(RegisterNames[c.reg], c.name) << c.setup;
        EXPECT_EQ(Registers[c.reg], 1000 + c.reg) << c.setup;
    }
}

TEST(Operands, RegisterNumbersOutsideTheFileTouchNothing) {
    Prepare("");
    const auto values = Registers;
    const auto names = RegisterNames;
    const char* script =
        "let #0 5\nlet #100 6\nlet #-3 7\nlet #2147483647 8\nlet #-2147483648 9\n"
        "add #0 1\nsub #100 1\nmul #-1 2\ndiv #100 1\nrnd #0 10\nrnd #1000 10\n"
        "var x far\nvar #0 far\nvar #100 far\nvar #-1 far\nvar #99999 far\n"
        "if= #0 0 here\nlet #10 1\nend\n:here\nlet #10 2\nend";
    Script.SetText(script);
    NextLine = 0;
    Running = true;
    RunMain();
    // Reading register 0 gives 0, so "if=" with #0 and 0 jumps.
    EXPECT_EQ(Registers[10], 2);
    Registers[10] = values[10];
    EXPECT_EQ(Registers, values);
    EXPECT_EQ(RegisterNames, names);
    EXPECT_EQ(ReadRegister(0), 0);
    EXPECT_EQ(ReadRegister(100), 0);
    EXPECT_EQ(ReadRegister(INT32_MIN), 0);
}

// A line that has run once keeps its decoded operands; a later "var" must still reach it.
TEST(Operands, NamesGivenLaterReachLinesThatAlreadyRan) {
    RunScript(
        "var #4 a\n"
        "let #10 0\n"
        ":top\n"
        "add a 1\n"
        "add #10 1\n"
        "var #4 b\n"
        "var #5 a\n"
        "if< #10 1 top\n"
        "end");
    EXPECT_EQ(Registers[4], 1);
    EXPECT_EQ(Registers[5], 1);
    EXPECT_EQ(Registers[10], 2);
}

// The name cache's generation counter once stood at 32 bits, where "var" could bring it to the very
// tag that marks an operand never looked up: the first lookup then read as "no such name".
TEST(Operands, NameLookupsHoldAcrossThe32BitMark) {
    for (const uint64_t start : {uint64_t{0xFFFFFFFEu}, uint64_t{0xFFFFFFFFu}, uint64_t{0x1FFFFFFFEu}}) {
        ResetModuleState();
        NamesGeneration = start;
        RunScript(
            "var #4 speed\n"
            "add speed 7\n"
            "var #4 other\n"
            "var #5 speed\n"
            "add speed 3\n"
            "end");
        EXPECT_EQ(Registers[4], 7) << "generation " << start;
        EXPECT_EQ(Registers[5], 3) << "generation " << start;
    }
}
}  // namespace
