// RunLine and RunMain: the program counter NextLine is advanced before a line runs, so that a
// jump made by the line replaces the advanced value.
#include "interpreter/Runner.h"

#include <iterator>

#include "Unit5.h"
#include "interpreter/Arithmetic.h"
#include "interpreter/CommandTable.h"
#include "interpreter/Relation.h"

std::atomic<bool> Attention{false};
void (*AttentionHandler)() = nullptr;

bool RunLine() {
    const DecodedLine& d = Script.Decoded(NextLine);
    CurrentParsed = &d;
    ++NextLine;
    if (d.SetsArgs) ArgsParsed = &d;
    if (d.Cmd == CommandId::End) return true;
    ExecuteLine(d);
    return false;
}

namespace {
enum class Leave { General, Ended, Attention };

// Hands the position of the fast loop back to the module state: the program counter, and the
// lines last run (current) and last to set operands (args), -1 when it ran none.
void Publish(int32_t next, int32_t current, int32_t args) {
    NextLine = next;
    if (current >= 0) CurrentParsed = &Script.Decoded(current);
    if (args >= 0) ArgsParsed = &Script.Decoded(args);
}

// The second half of AddIf and SubIf: stores the sum or difference, then the jump line.
inline void RunJoined(const FastOp& op, int32_t result, int32_t& pc, int32_t& current, int32_t& args) {
    Registers[op.Reg] = result;
    args = current = pc + 1;
    pc += 2;
    const int32_t compared = op.Reg2 == op.Reg ? result : Registers[op.Reg2];
    if (op.JumpOn & Outcome(compared, op.Value2)) pc = op.Target;
}

// Runs lines from NextLine by their fast form, keeping the program counter in a local, until a
// line needs the command table, the main program ends, or Attention is raised (looked at after
// every line, or pair of joined lines). Each line does exactly what RunLine would do with it; the
// module state is published before returning, so that whatever follows sees it as RunLine left it.
// Each kind of line has its own code, which ends by dispatching the next line itself (labels as
// values, a GNU extension that GCC and Clang have): every kind then has a jump of its own for
// the processor to predict, which keeps tight loops fast.
Leave RunFast() {
    static const void* const Code[] = {&&undecoded, &&general, &&quiet, &&quietArgs, &&end, &&past, &&let,
                                       &&add, &&sub, &&rnd, &&jumpIf, &&jump, &&addIf, &&subIf};
    static_assert(std::size(Code) == static_cast<std::size_t>(FastKind::KindCount));
    const FastOp* const ops = Script.Ops();
    int32_t pc = NextLine, current = -1, args = -1;
    const FastOp* op = &ops[pc];
    goto* Code[static_cast<int>(op->Kind)];

#define NEXT_LINE()                                                                  \
    do {                                                                             \
        if (Attention.load(std::memory_order_relaxed)) [[unlikely]] goto attention; \
        op = &ops[pc];                                                               \
        goto* Code[static_cast<int>(op->Kind)];                                      \
    } while (0)

quiet:
    current = pc++;
    NEXT_LINE();
quietArgs:
    args = current = pc++;
    NEXT_LINE();
let:
    Registers[op->Reg] = op->Value;
    args = current = pc++;
    NEXT_LINE();
add:
    Registers[op->Reg] = WrappingAdd(Registers[op->Reg], op->Value);
    args = current = pc++;
    NEXT_LINE();
sub:
    Registers[op->Reg] = WrappingSub(Registers[op->Reg], op->Value);
    args = current = pc++;
    NEXT_LINE();
rnd:
    Registers[op->Reg] = NextRandom(op->Value);
    args = current = pc++;
    NEXT_LINE();
jumpIf:
    args = current = pc++;
    if (op->JumpOn & Outcome(Registers[op->Reg], op->Value)) pc = op->Target;
    NEXT_LINE();
jump:
    args = current = pc;
    pc = op->Target;
    NEXT_LINE();
addIf:
    RunJoined(*op, WrappingAdd(Registers[op->Reg], op->Value), pc, current, args);
    NEXT_LINE();
subIf:
    RunJoined(*op, WrappingSub(Registers[op->Reg], op->Value), pc, current, args);
    NEXT_LINE();
#undef NEXT_LINE

end:
    Publish(pc + 1, pc, pc);
    return Leave::Ended;
past:
    Publish(pc, current, args);
    return Leave::Ended;
undecoded:  // the first run of this line since the text was set
    Publish(pc, current, args);
    Script.Prepare(pc);
    goto* Code[static_cast<int>(op->Kind)];
general:
    Publish(pc, current, args);
    return Leave::General;
attention:
    Publish(pc, current, args);
    return Leave::Attention;
}
}  // namespace

void RunMain() {
    while (Running) {
        if (NextLine > Script.Count()) return;
        const Leave why = NextLine >= 0 ? RunFast() : Leave::General;
        if (why == Leave::Ended) return;
        if (why == Leave::General && RunLine()) return;
        CheckAttention();
    }
}

void ScanHandlerLabels() {
    int32_t* entries[HandlerLabelCount] = {&TimerEntry, &KeyEntry, &LeftClickEntry, &RightClickEntry,
                                           &MouseMoveEntry};
    for (int h = 0; h < HandlerLabelCount; ++h) {
        int32_t line = Script.LastHandlerLabelLine(h);
        if (line >= 0) *entries[h] = line + 1;
    }
}
