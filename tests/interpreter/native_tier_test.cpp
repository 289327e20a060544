// The native tier: which lines of a loop it compiles and where it hands over to the interpreter,
// that its code pages are never writable and executable at once, and the switches that keep it
// off. What compiled loops compute is checked against the interpreter by the scripts of
// tests/scripts and the run_script fuzzer, run every way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "fuzz/RunWays.h"
#include "interpreter/CodePages.h"
#include "interpreter/LineHook.h"
#include "interpreter/NativeTier.h"

namespace {
// The permissions ("r-xp" and the like) of the mapping that holds `address`, from /proc/self/maps.
std::string PagePermissions(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        const std::size_t dash = range.find('-');
        const uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (at >= from && at < to) return permissions;
    }
    return "unmapped";
}

struct PlanCase {
    const char* name;
    const char* script;
    int32_t head, jumpLine;
    bool compiles;
    int32_t end, handOver;
};

TEST(NativeTier, PlansTheLinesOfALoopUpToTheFirstWithoutAFastForm) {
    const PlanCase cases[] = {
        {"the count loop", "let #10 0\n:loop\nadd #10 1\nif< #10 9 loop\nend", 2, 3, true, 4, -1},
        {"comments, labels, let, sub, rnd and goto", ":top\n] note\nlet #11 4\n:mid\nsub #11 1\nrnd #12 9\ngoto top", 1,
         6, true, 7, -1},
        {"a jump to nowhere runs nothing", ":top\nadd #10 1\ngoto nowhere\nif< #10 5 top", 1, 3, true, 4, -1},
        {"a general line after the jump back is handed over", ":top\nadd #10 1\nif< #10 9 top\nmul #11 2\ngoto top", 1,
         4, true, 3, 3},
        {"a general line before the jump back: no loop in machine code", ":top\nadd #10 1\nmul #11 2\nif< #10 9 top", 1,
         3, false, 2, 2},
        {"a name is looked up by the command table", ":top\nadd count 1\ngoto top", 1, 2, false, 1, 1},
        {"a register as a value", ":top\nadd #10 #11\ngoto top", 1, 2, false, 1, 1},
        {"end inside the loop", ":top\nadd #10 1\nend\ngoto top", 1, 3, false, 2, 2},
        {"the outer loop takes the inner one in", ":out\nlet #11 0\n:in\nadd #11 1\nif< #11 3 in\nadd #10 1\ngoto out",
         1, 6, true, 7, -1},
        {"a jump back that is not to the head does not close it", ":a\nadd #10 1\n:b\nif< #10 3 b\nmul #1 1\ngoto a", 1,
         3, false, 4, -1},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScript(c.script);
        const NativePlan plan = PlanLoop(Script, c.head, c.jumpLine);
        EXPECT_EQ(plan.Compiles, c.compiles);
        EXPECT_EQ(plan.First, c.head);
        EXPECT_EQ(plan.End, c.end);
        EXPECT_EQ(plan.HandOver, c.handOver);
    }
}

// What a run compiles, and that the interpreter goes on at the line handed over: each script's
// registers end as the fast forms alone leave them.
TEST(NativeTier, CompilesHotLoopsAndHandsOverAtTheirGeneralLines) {
    if (!NativeTierAvailable()) GTEST_SKIP() << "no native tier in this build";
    struct Case {
        const char* script;
        std::size_t loops;
    } const cases[] = {
        {"let #10 0\n:loop\nadd #10 1\nif< #10 100 loop\nend", 1},
        {"let #10 0\n:loop\nadd #10 1\nif< #10 100 loop\nmul #11 3\nadd #11 1\nif< #10 300 loop", 1},
        {"let #10 0\n:loop\nadd #10 1\nmul #11 3\nif< #10 100 loop", 0},
        {"let #10 0\n:out\nlet #11 0\n:in\nadd #11 1\nif< #11 7 in\nadd #10 1\nif< #10 50 out", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::array<int32_t, RegisterCount + 1> interpreted;
        {
            const ScopedRunWay way(RunWay::FastForms);
            RunScript(c.script);
            interpreted = Registers;
        }
        const ScopedRunWay way(RunWay::Native);
        RunScript(c.script);
        EXPECT_EQ(NativeLoopCount(), c.loops);
        EXPECT_EQ(Registers, interpreted);
    }
}

// Each form that FastFormList.h lets the native tier compile, in a loop compiled at its first jump
// back, ends as the fast forms alone leave it. A form marked to compile without a loop here fails
// the test, so that a new one is run compiled before anything relies on it.
TEST(NativeTier, EveryFormThatCompilesEndsAsInterpreted) {
    if (!NativeTierAvailable()) GTEST_SKIP() << "no native tier in this build";
    struct Case {
        FastKind kind;
        int32_t line;  // where the form stands
        const char* script;
    } const cases[] = {
        {FastKind::Quiet, 2, "let #10 0\n:top\n] note\nadd #10 1\n] note\nif< #10 50 top"},
        {FastKind::QuietArgs, 3, "let #10 0\n:top\nadd #10 1\ngoto nowhere\nif< #10 50 top"},
        {FastKind::Let, 2, "let #10 0\n:top\nlet #11 7\nadd #10 1\n] note\nif< #10 50 top"},
        {FastKind::Add, 2, "let #10 0\n:top\nadd #10 3\n] note\nif< #10 50 top"},
        {FastKind::Sub, 2, "let #10 90\n:top\nsub #10 3\n] note\nif> #10 20 top"},
        {FastKind::Rnd, 2, "let #10 0\n:top\nrnd #11 1000\nadd #10 1\n] note\nif< #10 50 top"},
        {FastKind::If, 3, "let #10 0\n:top\nadd #10 2\nif= #10 40 out\ngoto top\n:out\nlet #11 1"},
        {FastKind::Goto, 4, "let #10 0\n:top\nadd #10 2\nif> #10 40 out\ngoto top\n:out\nlet #11 1"},
        {FastKind::AddIf, 2, "let #10 0\n:top\nadd #10 1\nif< #10 50 top"},
        {FastKind::SubIf, 2, "let #10 50\n:top\nsub #10 1\nif# #10 0 top\nlet #11 2"},
    };
    for (int k = 0; k < static_cast<int>(FastKind::KindCount); ++k) {
        const auto kind = static_cast<FastKind>(k);
        const bool covered =
            std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.kind == kind; });
        EXPECT_EQ(covered, CompilesNatively(kind)) << FastKindName(kind);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(FastKindName(c.kind));
        std::array<int32_t, RegisterCount + 1> interpreted;
        int32_t next;
        {
            const ScopedRunWay way(RunWay::FastForms);
            RunScript(c.script);
            interpreted = Registers;
            next = NextLine;
        }
        const ScopedRunWay way(RunWay::Native);
        RunScript(c.script);
        EXPECT_EQ(Script.Ops()[c.line].Kind, c.kind);
        EXPECT_GE(NativeLoopCount(), 1u);
        EXPECT_EQ(Registers, interpreted);
        EXPECT_EQ(NextLine, next);
    }
}

// The compiled code counts the hook's lines as the interpreter does: a hook every 1,000 lines that
// stops the endless loop at its third call stops it after the same line every way.
TEST(NativeTier, CallsTheLineHookAfterTheSameLineEveryWay) {
    struct Stopper : LineHook {
        void Call() override {
            if (++calls == 3) Running = false;
        }
        int calls = 0;
    };
    for (const RunWay w : {RunWay::Native, RunWay::FastForms}) {
        SCOPED_TRACE(NameOf(w));
        const ScopedRunWay way(w);
        Stopper stopper;
        ScopedLineHook scope(stopper, 1000);
        RunScript("let #10 0\n:loop\nadd #10 1\n] note\nsub #11 2\ngoto loop");
        EXPECT_EQ(stopper.calls, 3);
        EXPECT_EQ(Registers[10], 750);  // 3,000 lines, 4 to a round, after the let
        EXPECT_EQ(Registers[11], -1498);
        EXPECT_EQ(NextLine, 4);
        EXPECT_EQ(CurrentLine(), "] note");
        EXPECT_EQ(Arg(1), "#10");
    }
}

TEST(NativeTier, CodePagesAreWrittenThenSealedForRunning) {
    CodePages pages(100);
    ASSERT_NE(pages.Data(), nullptr);
    EXPECT_EQ(PagePermissions(pages.Data()), "rw-p");
    pages.Data()[0] = 0xC3;  // ret
    ASSERT_TRUE(pages.Seal());
    EXPECT_EQ(PagePermissions(pages.Data()), "r-xp");
}

TEST(NativeTier, CompiledLoopsRunFromSealedPages) {
    if (!NativeTierAvailable()) GTEST_SKIP() << "no native tier in this build";
    const ScopedRunWay way(RunWay::Native);
    RunScript("let #10 0\n:loop\nadd #10 1\nif< #10 100 loop");
    ASSERT_EQ(NativeLoopCount(), 1u);
    const NativeSlot* lineSlots = NativeSlotsFor(Script);
    ASSERT_NE(lineSlots[2].Entry, nullptr);
    EXPECT_EQ(PagePermissions(reinterpret_cast<const void*>(lineSlots[2].Entry)), "r-xp");
}

TEST(NativeTier, AScriptChangeDropsEveryCompiledLoop) {
    if (!NativeTierAvailable()) GTEST_SKIP() << "no native tier in this build";
    const ScopedRunWay way(RunWay::Native);
    RunScript("let #10 0\n:loop\nadd #10 1\nif< #10 100 loop");
    ASSERT_EQ(NativeLoopCount(), 1u);
    Script.SetText("let #10 0\n:loop\nadd #10 1\nif< #10 100 loop");
    const NativeSlot* lineSlots = NativeSlotsFor(Script);
    EXPECT_EQ(NativeLoopCount(), 0u);
    EXPECT_EQ(lineSlots[2].Entry, nullptr);
}

TEST(NativeTier, StaysOffWhenSwitchedOff) {
    ScopedRunWay way(RunWay::Native);
    NativeLoops = false;  // as a debugger with breakpoints sets it
    RunScript("let #10 0\n:loop\nadd #10 1\nif< #10 100 loop");
    EXPECT_EQ(NativeSlotsFor(Script), nullptr);
    EXPECT_EQ(NativeLoopCount(), 0u);
    EXPECT_EQ(Registers[10], 101);  // "if<" jumps on equal too
    EXPECT_FALSE(NativeAllowedBy("0"));
    EXPECT_TRUE(NativeAllowedBy(nullptr));
    EXPECT_TRUE(NativeAllowedBy("1"));
}
}  // namespace
