// The one loop that runs script lines, for the main program and for handler sections alike: common
// lines by their fast form (FastOps.h), any other line by a general step that hands the state over,
// runs the line through RunLine and the command table, and takes the state back.
#include <algorithm>
#include <iterator>

#include "Unit5.h"
#include "interpreter/Arithmetic.h"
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

// A build for a platform without threads has no watchdog to raise Attention: there the loop raises
// it itself every KELVO_ATTENTION_LINES lines (0, the default, leaves it to the watchdog).
#ifndef KELVO_ATTENTION_LINES
#define KELVO_ATTENTION_LINES 0
#endif

namespace {
// `toGo`: the lines left before the loop raises Attention; a local of the loop, kept in a register.
#if KELVO_ATTENTION_LINES > 0
inline void CountLines(int32_t& toGo, int32_t lines) {
    if ((toGo -= lines) > 0) [[likely]] return;
    toGo = KELVO_ATTENTION_LINES;
    Attention.store(true, std::memory_order_relaxed);
}
#else
inline void CountLines(int32_t&, int32_t) {}
#endif

// The places in the loop that a kind of line leads to.
enum class Step : uint8_t {
    Undecoded, General, Quiet, QuietArgs, End, Past, Let, Add, Sub, Rnd, If, Goto, AddIf, SubIf,
    AddIfWatched, SubIfWatched,
};

// Hands the position of the loop to the module state: the program counter, and the lines last run
// (current) and last to set operands (args), -1 when the loop has run none since it last did this.
void Publish(int32_t next, int32_t current, int32_t args) {
    NextLine = next;
    if (current >= 0) CurrentParsed = &Script.Decoded(current);
    if (args >= 0) ArgsParsed = &Script.Decoded(args);
}

// The jump line of a joined pair (AddIf, SubIf) at pc, given the value of the register it compares.
inline void JoinedJump(const FastOp& op, int32_t compared, int32_t& pc, int32_t& current, int32_t& args) {
    args = current = pc++;
    if (op.JumpOn & Outcome(compared, op.Value2)) pc = op.Target;
}

// Lines outside the script read as empty: running n of them from NextLine moves only NextLine and
// the current line.
void PassEmptyLines(int64_t n) {
    CurrentParsed = &ScriptLines::EmptyLine();
    NextLine += static_cast<int32_t>(n);
}

// Runs lines from NextLine. The main program (InSection false) stops when Running turns false, at
// "end" or past its last line; a section runs at most `left` lines whatever Running says, or up to
// "end". True when a line "end" stopped it. Attention is looked at after every line. Before anything
// outside the loop runs (a general line, the attention handler) the loop publishes its position,
// and afterwards reads it back from the module state (reload), which that may have changed.
template <bool InSection>
bool Execute([[maybe_unused]] int64_t left) {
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
    // Indexed by FastKind. Hot: after a fast line, Attention just seen clear. Careful: wherever
    // Attention may be raised, so that a joined pair looks at it between its two lines. Plain:
    // every line the general way.
    static const Place Hot[] = {AT(Undecoded), AT(General), AT(Quiet), AT(QuietArgs), AT(End), AT(Past), AT(Let),
                                AT(Add),       AT(Sub),     AT(Rnd),   AT(If),        AT(Goto), AT(AddIf), AT(SubIf)};
    static const Place Careful[] = {AT(Undecoded), AT(General), AT(Quiet), AT(QuietArgs), AT(End),
                                    AT(Past),      AT(Let),     AT(Add),   AT(Sub),       AT(Rnd),
                                    AT(If),        AT(Goto),    AT(AddIfWatched), AT(SubIfWatched)};
    static const Place Plain[] = {AT(General), AT(General), AT(General), AT(General), AT(General),
                                  AT(Past),    AT(General), AT(General), AT(General), AT(General),
                                  AT(General), AT(General), AT(General), AT(General)};
    static_assert(std::size(Hot) == static_cast<std::size_t>(FastKind::KindCount));
    static_assert(std::size(Careful) == std::size(Hot) && std::size(Plain) == std::size(Hot));
    const Place* const hot = FastForms ? Hot : Plain;
    const Place* const careful = FastForms ? Careful : Plain;
    const FastOp* ops;
    const FastOp* op;
    int32_t count, pc, current, args;
    [[maybe_unused]] int32_t toGo = KELVO_ATTENTION_LINES;

    // After a line run here: `lines` more lines spent, then Attention, the budget, the next line.
#define NEXT_LINE(lines)                                                               \
    do {                                                                               \
        if constexpr (InSection) left -= (lines);                                      \
        CountLines(toGo, lines);                                                       \
        if (Attention.load(std::memory_order_relaxed)) [[unlikely]] goto attention;   \
        if constexpr (InSection) {                                                     \
            if (left <= 0) {                                                           \
                Publish(pc, current, args);                                            \
                return false;                                                          \
            }                                                                          \
        }                                                                              \
        op = &ops[pc];                                                                 \
        DISPATCH(hot);                                                                 \
    } while (0)

reload:
    ops = Script.Ops();
    count = Script.Count();
    pc = NextLine;
    current = args = -1;
    if constexpr (InSection) {
        if (left <= 0) return false;
    } else {
        if (!Running || pc > count) return false;
    }
    if (pc < 0 || pc > count + 1) goto outside;
    op = &ops[pc];
    DISPATCH(careful);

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
        NEXT_LINE(1);
    STEP(Goto)
        args = current = pc;
        pc = op->Target;
        NEXT_LINE(1);
    STEP(AddIf) {
        if (InSection && left < 2) goto addLine;  // the budget ends between the two lines
        const int32_t sum = WrappingAdd(Registers[op->Reg], op->Value);
        Registers[op->Reg] = sum;
        ++pc;
        JoinedJump(*op, op->Reg2 == op->Reg ? sum : Registers[op->Reg2], pc, current, args);
        NEXT_LINE(2);
    }
    STEP(SubIf) {
        if (InSection && left < 2) goto subLine;
        const int32_t difference = WrappingSub(Registers[op->Reg], op->Value);
        Registers[op->Reg] = difference;
        ++pc;
        JoinedJump(*op, op->Reg2 == op->Reg ? difference : Registers[op->Reg2], pc, current, args);
        NEXT_LINE(2);
    }
    STEP(AddIfWatched)
        if (InSection && left < 2) goto addLine;
        Registers[op->Reg] = WrappingAdd(Registers[op->Reg], op->Value);
        goto watchedJump;
    STEP(SubIfWatched)
        if (InSection && left < 2) goto subLine;
        Registers[op->Reg] = WrappingSub(Registers[op->Reg], op->Value);
        goto watchedJump;
    STEP(End)
        Publish(pc + 1, pc, pc);
        return true;
    STEP(Past)
        Publish(pc, current, args);
        if constexpr (InSection) goto outside;
        return false;
    STEP(Undecoded)  // the first run of this line since the text was set
        Publish(pc, current, args);
        Script.Prepare(pc);
        DISPATCH(careful);
    STEP(General)
        Publish(pc, current, args);
        if (RunLine()) return true;
        if constexpr (InSection) --left;
        CountLines(toGo, 1);
        CheckAttention();
        goto reload;
#if !KELVO_COMPUTED_GOTO
    }
#endif

watchedJump:  // the add or sub line of a joined pair has run; Attention is looked at before the jump line
    args = current = pc++;
    if constexpr (InSection) --left;
    if (Attention.load(std::memory_order_relaxed)) {
        const uint32_t generation = Script.Generation();
        Publish(pc, current, args);
        current = args = -1;
        CheckAttention();
        if (NextLine != pc || Script.Generation() != generation || (!InSection && !Running)) goto reload;
    }
    JoinedJump(*op, Registers[op->Reg2], pc, current, args);
    NEXT_LINE(1);
attention:
    Publish(pc, current, args);
    CheckAttention();
    goto reload;
outside:  // NextLine is outside the script (a section may run past its end)
    if constexpr (InSection) {
        const int64_t n = pc < 0 ? std::min<int64_t>(-static_cast<int64_t>(pc), left) : left;
        PassEmptyLines(n);
        left -= n;
    } else {
        PassEmptyLines(-static_cast<int64_t>(pc));
    }
    goto reload;
#undef NEXT_LINE
#undef DISPATCH
#undef AT
#undef STEP
}
}  // namespace

void RunMain() { Execute<false>(0); }

bool RunAtMost(int64_t lines) { return Execute<true>(lines); }
