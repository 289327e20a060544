// RunLine and RunMain: the program counter NextLine is advanced before a line runs, so that a
// jump made by the line replaces the advanced value.
#include "interpreter/Runner.h"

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
    if (Holds(op.Rel, compared, op.Value2)) pc = op.Target;
}

// Runs lines from NextLine by their fast form, keeping the program counter in a local, until a
// line needs the command table, the main program ends, or Attention is raised (looked at after
// every line, or pair of joined lines). Each line does exactly what RunLine would do with it; the
// module state is published before returning, so that whatever follows sees it as RunLine left it.
Leave RunFast() {
    const FastOp* ops = Script.Ops();
    int32_t pc = NextLine, current = -1, args = -1;
    for (;;) {
        const FastOp& op = ops[pc];
        switch (op.Kind) {
        case FastKind::Quiet: current = pc++; break;
        case FastKind::QuietArgs: args = current = pc++; break;
        case FastKind::Let: Registers[op.Reg] = op.Value; args = current = pc++; break;
        case FastKind::Add:
            Registers[op.Reg] = WrappingAdd(Registers[op.Reg], op.Value);
            args = current = pc++;
            break;
        case FastKind::Sub:
            Registers[op.Reg] = WrappingSub(Registers[op.Reg], op.Value);
            args = current = pc++;
            break;
        case FastKind::Rnd: Registers[op.Reg] = NextRandom(op.Value); args = current = pc++; break;
        case FastKind::If:
            args = current = pc++;
            if (Holds(op.Rel, Registers[op.Reg], op.Value)) pc = op.Target;
            break;
        case FastKind::Goto: args = current = pc; pc = op.Target; break;
        case FastKind::AddIf:
            RunJoined(op, WrappingAdd(Registers[op.Reg], op.Value), pc, current, args);
            break;
        case FastKind::SubIf:
            RunJoined(op, WrappingSub(Registers[op.Reg], op.Value), pc, current, args);
            break;
        case FastKind::End: Publish(pc + 1, pc, pc); return Leave::Ended;
        case FastKind::Past: Publish(pc, current, args); return Leave::Ended;
        case FastKind::Undecoded:
        case FastKind::General: Publish(pc, current, args); return Leave::General;
        }
        if (Attention.load(std::memory_order_relaxed)) [[unlikely]] {
            Publish(pc, current, args);
            return Leave::Attention;
        }
    }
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
