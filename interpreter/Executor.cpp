// The one loop that runs script lines, for the main program and for handler sections alike: common
// lines by their fast form (FastOps.h), drawings through the command table in place, any other line
// by a general step that hands the state over, runs the line through RunLine and the command table,
// and takes the state back.
#include <algorithm>

#include "Unit5.h"
#include "interpreter/Arithmetic.h"
#include "interpreter/CommandTable.h"
#include "interpreter/LineHook.h"
#include "interpreter/LineTrap.h"
#include "interpreter/NativeTier.h"
#include "interpreter/Relation.h"
#include "interpreter/Runner.h"

// Computed goto (labels as values, a GNU extension of GCC and Clang) gives each kind of line a jump
// of its own to the next, which the processor predicts well in tight loops; other compilers, or a
// build with -DKELVO_COMPUTED_GOTO=0, get a plain switch.
#ifndef KELVO_COMPUTED_GOTO
#ifdef __GNUC__
#define KELVO_COMPUTED_GOTO 1
#else
#define KELVO_COMPUTED_GOTO 0
#endif
#endif

bool FastForms = true;

// The loop is laid out by hand: its steps and macros read as a table.
// clang-format off
namespace {
// The places in the loop that a kind of line leads to: a step for each fast form, named as its kind.
enum class Step : uint8_t {
#define FAST_FORM(kind, ...) kind,
#include "interpreter/FastFormList.h"
#undef FAST_FORM
};

// Hands the position of the loop to the module state: the program counter, and the lines last run
// (current) and last to set operands (args), -1 when the loop has run none since it last did this.
void Publish(int32_t next, int32_t current, int32_t args) {
    NextLine = next;
    if (current >= 0) CurrentParsed = &Script.Published(current);
    if (args >= 0) ArgsParsed = &Script.PublishedArgs(args);
}

// The jump line of a joined pair (AddIf, SubIf) at pc, given the value of the register it compares.
inline void JoinedJump(const FastOp& op, int32_t compared, int32_t& pc, int32_t& current, int32_t& args) {
    args = current = pc++;
    if (op.JumpOn & Outcome(compared, op.Value2)) pc = op.Target;
}

// Why the loop's own lines stopped: a line "end", the end of the run or of a section's budget, or
// something that runs outside the loop (a line that may wait, the hook, the trap) with the loop's
// position published.
enum class Exit : uint8_t { Ended, Stopped, Wait, Hook, Trap };

// What the loop carries from one stretch of its own lines to the next: a section's budget, and the
// lines until the hook's next call.
struct LoopCounts {
    int64_t left;
    int32_t tick;
};

// The line at NextLine the general way, counted, the loop's position published; true at a line
// "end". The hook's count may have run out afterwards.
template <bool InSection>
inline bool RunGeneralLine(LoopCounts& counts) {
    if (RunLine()) return true;
    if constexpr (InSection) --counts.left;
    counts.tick -= LineHookGeneralWeight;
    return false;
}

// What runs outside the loop's own lines, the loop's position published; true at a line "end".
// Wait: the line at NextLine the general way; Trap: the trap first, then the line; Hook: the hook's
// call.
template <bool InSection>
inline bool CallOutOfLoop(Exit why, LoopCounts& counts) {
    if (why == Exit::Trap) {  // the trap may throw; when it returns, the line runs the general way
        const int64_t run = LinesRun;
        if (ActiveLineTrap) ActiveLineTrap->Before(NextLine);
        LinesRun = run + 1;
    }
    if (why != Exit::Hook) {
        if (RunGeneralLine<InSection>(counts)) return true;
        if (counts.tick > 0) return false;
    }
    counts.tick = LineHookCount;
    CallLineHook();
    return false;
}

// In the page a pause or a page turn unwinds the stack (asyncify) through every function that
// calls out, and each such function runs instrumented, slower. There the loop's own lines return to
// their caller for every call out that may unwind (the hook, the trap, a line that may wait), so
// that they run in a function of their own that calls nothing that unwinds; a line that cannot
// wait runs in place, as everywhere. Elsewhere the loop makes all its calls out itself.
#ifdef __EMSCRIPTEN__
constexpr bool ReturnToCallOut = true;
#define LOOP_LINES __attribute__((noinline))
#else
constexpr bool ReturnToCallOut = false;
#define LOOP_LINES
#endif

// Lines outside the script read as empty: running n of them from NextLine moves only NextLine and
// the current line.
void PassEmptyLines(int64_t n) {
    CurrentParsed = &ScriptLines::EmptyLine();
    NextLine += static_cast<int32_t>(n);
}

// Runs lines from NextLine. The main program (InSection false) stops when Running turns false, at
// "end" or past its last line; a section runs at most `counts.left` lines whatever Running says, or
// up to "end" (Ended). The line hook is called whenever its count of lines has run out, before the
// budget is looked at. Before anything outside the loop runs (a general line, the hook) the loop
// publishes its position, and afterwards reads it back from the module state (reload), which that
// may have changed; where ReturnToCallOut, the stretch ends there instead, for the caller to call
// out (CallOutOfLoop) and run on. Watched: a line trap is set (LineTrap.h); the loop counts each
// line of the script before it starts it, calls the trap where asked and joins no pairs, so that the
// trap sees every line. The loop without a trap is the same code as it ever was.
template <bool InSection, bool Watched>
LOOP_LINES Exit RunStretch(LoopCounts& counts) {
#if KELVO_COMPUTED_GOTO
#define STEP(name) name:
#define AT(name) &&name
#define DISPATCH(table) goto*(table)[static_cast<int>(op->Kind)]
    using Place = const void*;
#else
#define STEP(name) case Step::name:
#define AT(name) Step::name
#define DISPATCH(table)                                   \
    do {                                                  \
        step = (table)[static_cast<int>(op->Kind)];       \
        goto dispatch;                                    \
    } while (0)
    using Place = Step;
    Step step;
#endif
    // Indexed by FastKind. Fast: the fast forms. Plain: every line the general way, and outside the
    // loop's own lines, as a line that may wait. (A form without a step is a label not defined.)
    static const Place Fast[] = {
#define FAST_FORM(kind, ...) AT(kind),
#include "interpreter/FastFormList.h"
#undef FAST_FORM
    };
    static const Place Plain[] = {
#define FAST_FORM(kind, off, ...) AT(off),
#include "interpreter/FastFormList.h"
#undef FAST_FORM
    };
    const Place* const table = FastForms ? Fast : Plain;
    const FastOp* ops;
    const FastOp* op;
    NativeSlot* loops;  // null while the native tier is off
    int32_t count, pc, current, args;
    // The counts, held in locals while lines run, and handed back to `counts` before any call out.
    [[maybe_unused]] int64_t left = counts.left;
    int32_t tick = counts.tick;  // lines until the hook's next call
    // Watched only: the lines started, the count at which the trap is called, the marked lines.
    [[maybe_unused]] int64_t run = 0, trapAt = NoTrapCount;
    [[maybe_unused]] const uint8_t* traps = nullptr;

    // Before anything outside the loop runs: its position, and what a trap reads of it.
#define PUBLISH(next, cur, arg)                                                        \
    do {                                                                               \
        Publish(next, cur, arg);                                                       \
        if constexpr (Watched) {                                                       \
            LinesRun = run;                                                            \
            if constexpr (InSection) SectionLinesLeft = left;                          \
        }                                                                              \
    } while (0)
    // The next line at pc: counted and offered to the trap first, when one is set. (Watched is a
    // constant: without a trap the test is compiled away.)
#define START_LINE()                                                                   \
    do {                                                                               \
        if (Watched && pc < count) {                                                   \
            if (traps[pc] || run >= trapAt) [[unlikely]] goto trap;                    \
            ++run;                                                                     \
        }                                                                              \
        DISPATCH(table);                                                               \
    } while (0)

    // After a line run here: `lines` more lines spent, then the hook (unless the line made sure that
    // the count cannot have run out: `watch` false), the budget.
#define COUNT_LINES(lines, watch)                                                      \
    do {                                                                               \
        if constexpr (InSection) left -= (lines);                                      \
        tick -= (lines);                                                               \
        if ((watch) && tick <= 0) [[unlikely]] goto hook;                              \
        if constexpr (InSection) {                                                     \
            if (left <= 0) {                                                           \
                PUBLISH(pc, current, args);                                            \
                LEAVE(Exit::Stopped);                                                  \
            }                                                                          \
        }                                                                              \
    } while (0)
    // The counts handed back, then the loop's end or a call out (ReturnToCallOut: by the caller).
#define LEAVE(why)                                                                     \
    do {                                                                               \
        counts.left = left;                                                            \
        counts.tick = tick;                                                            \
        return why;                                                                    \
    } while (0)
#define CALL_OUT(why)                                                                  \
    do {                                                                               \
        if constexpr (ReturnToCallOut) {                                               \
            LEAVE(why);                                                                \
        } else {                                                                       \
            counts.left = left;                                                        \
            counts.tick = tick;                                                        \
            if (CallOutOfLoop<InSection>(why, counts)) return Exit::Ended;             \
            left = counts.left;                                                        \
            tick = counts.tick;                                                        \
            goto reload;                                                               \
        }                                                                              \
    } while (0)
    // Then the next line; after a jump back, the native tier may take over there.
#define AFTER_LINES(lines, watch)                                                      \
    do {                                                                               \
        COUNT_LINES(lines, watch);                                                     \
        op = &ops[pc];                                                                 \
        START_LINE();                                                                  \
    } while (0)
#define NEXT_LINE(lines) AFTER_LINES(lines, true)
#define AFTER_JUMP(lines, watch)                                                       \
    do {                                                                               \
        COUNT_LINES(lines, watch);                                                     \
        if (loops && pc <= current) goto backJump;                                     \
        op = &ops[pc];                                                                 \
        START_LINE();                                                                  \
    } while (0)

reload:
    ops = Script.Ops();
    count = Script.Count();
    loops = FastForms && !Watched ? NativeSlotsFor(Script) : nullptr;  // a trap sees every line
    pc = NextLine;
    current = args = -1;
    if constexpr (Watched) {
        if (TrappedLines.size() < static_cast<std::size_t>(count) + 2) TrappedLines.resize(count + 2);
        traps = TrappedLines.data();
        run = LinesRun;
        trapAt = TrapAtCount;
    }
    if constexpr (InSection) {
        if (left <= 0) LEAVE(Exit::Stopped);
    } else {
        if (!Running || pc > count) LEAVE(Exit::Stopped);
    }
    if (pc < 0 || pc > count + 1) goto outside;
    op = &ops[pc];
    START_LINE();

#if !KELVO_COMPUTED_GOTO
dispatch:
    switch (step) {
#endif
    STEP(Quiet)
        current = pc++;
        NEXT_LINE(1);
    STEP(QuietArgs)
        args = current = pc++;
        NEXT_LINE(1);
    STEP(Let)
        Registers[op->Reg] = op->Value;
        args = current = pc++;
        NEXT_LINE(1);
    STEP(Add)
    addLine:
        Registers[op->Reg] = WrappingAdd(Registers[op->Reg], op->Value);
        args = current = pc++;
        NEXT_LINE(1);
    STEP(Sub)
    subLine:
        Registers[op->Reg] = WrappingSub(Registers[op->Reg], op->Value);
        args = current = pc++;
        NEXT_LINE(1);
    STEP(Rnd)
        Registers[op->Reg] = NextRandom(op->Value);
        args = current = pc++;
        NEXT_LINE(1);
    STEP(If)
        args = current = pc++;
        if (op->JumpOn & Outcome(Registers[op->Reg], op->Value)) pc = op->Target;
        AFTER_JUMP(1, true);
    STEP(Goto)
        args = current = pc;
        pc = op->Target;
        AFTER_JUMP(1, true);
    STEP(AddIf) {
        // Split where the budget ends between the two lines, or the count at or before the second: so
        // a pair never needs to look at the count afterwards.
        if (Watched || (InSection && left < 2) || tick <= 2) [[unlikely]] goto addLine;
        const int32_t sum = WrappingAdd(Registers[op->Reg], op->Value);
        Registers[op->Reg] = sum;
        ++pc;
        JoinedJump(*op, op->Reg2 == op->Reg ? sum : Registers[op->Reg2], pc, current, args);
        AFTER_JUMP(2, false);
    }
    STEP(SubIf) {
        if (Watched || (InSection && left < 2) || tick <= 2) [[unlikely]] goto subLine;
        const int32_t difference = WrappingSub(Registers[op->Reg], op->Value);
        Registers[op->Reg] = difference;
        ++pc;
        JoinedJump(*op, op->Reg2 == op->Reg ? difference : Registers[op->Reg2], pc, current, args);
        AFTER_JUMP(2, false);
    }
    STEP(End)
        PUBLISH(pc + 1, pc, pc);
        LEAVE(Exit::Ended);
    STEP(Past)
        PUBLISH(pc, current, args);
        if constexpr (InSection) goto outside;
        LEAVE(Exit::Stopped);
    STEP(Undecoded)  // the first run of this line since the text was set
        Publish(pc, current, args);
        Script.Prepare(pc);
        DISPATCH(table);
    STEP(General)  // a line that cannot wait runs here in every build; then the hook, when its count ran out
        PUBLISH(pc, current, args);
        counts.left = left;
        counts.tick = tick;
        if (RunGeneralLine<InSection>(counts)) return Exit::Ended;
        left = counts.left;
        tick = counts.tick;
        if (tick <= 0) CALL_OUT(Exit::Hook);
        goto reload;
    STEP(Wait)
        PUBLISH(pc, current, args);
        CALL_OUT(Exit::Wait);
    STEP(Draw)  // the line's position published as the general way leaves it, and counted as such
        PUBLISH(pc + 1, pc, pc);
        ExecuteLine(*CurrentParsed);
        args = current = pc++;
        tick -= LineHookGeneralWeight - 1;
        NEXT_LINE(1);
#if !KELVO_COMPUTED_GOTO
    }
#endif

backJump: {  // from current back to pc: the loop between them runs as machine code once it is hot
    NativeSlot& slot = loops[pc];
    if (!slot.Entry && (++slot.Taken != NativeThreshold || !CompileLoopAt(Script, pc, current))) {
        op = &ops[pc];
        DISPATCH(table);
    }
    RunNativeLoop<InSection>(slot.Entry, pc, current, args, tick, left);
    COUNT_LINES(0, true);
    op = &ops[pc];
    DISPATCH(table);
}
hook:
    PUBLISH(pc, current, args);
    CALL_OUT(Exit::Hook);
outside:  // NextLine is outside the script (a section may run past its end)
    if constexpr (InSection) {
        const int64_t n = pc < 0 ? std::min<int64_t>(-static_cast<int64_t>(pc), left) : left;
        PassEmptyLines(n);
        left -= n;
    } else {
        PassEmptyLines(-static_cast<int64_t>(pc));
    }
    goto reload;
trap:
    if (Watched) {
        PUBLISH(pc, current, args);
        CALL_OUT(Exit::Trap);
    }
    goto reload;
#undef START_LINE
#undef PUBLISH
#undef NEXT_LINE
#undef AFTER_JUMP
#undef COUNT_LINES
#undef AFTER_LINES
#undef CALL_OUT
#undef LEAVE
#undef DISPATCH
#undef AT
#undef STEP
}

// The loop: its stretches of lines, and between them what they leave to be called out. True when a
// line "end" stopped it.
template <bool InSection, bool Watched>
bool Execute(int64_t left) {
    LoopCounts counts{left, LineHookCount};
    for (;;) {
        const Exit why = RunStretch<InSection, Watched>(counts);
        if (why == Exit::Ended) return true;
        if (why == Exit::Stopped) return false;
        if (CallOutOfLoop<InSection>(why, counts)) return true;
    }
}
}  // namespace
// clang-format on

void RunMain() {
    if (ActiveLineTrap) Execute<false, true>(0);
    else Execute<false, false>(0);
}

bool RunAtMost(int64_t lines) { return ActiveLineTrap ? Execute<true, true>(lines) : Execute<true, false>(lines); }
