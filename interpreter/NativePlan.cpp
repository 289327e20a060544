// The native tier's choice of lines: a run of fast forms from a loop's head.
#include "interpreter/NativePlan.h"

#include "interpreter/ScriptLines.h"

bool CompilesNatively(FastKind kind) {
    switch (kind) {
    case FastKind::Quiet:
    case FastKind::QuietArgs:
    case FastKind::Let:
    case FastKind::Add:
    case FastKind::Sub:
    case FastKind::Rnd:
    case FastKind::If:
    case FastKind::Goto:
    case FastKind::AddIf:
    case FastKind::SubIf: return true;
    default: return false;
    }
}

NativePlan PlanLoop(ScriptLines& script, int32_t head, int32_t jumpLine) {
    NativePlan plan;
    plan.First = plan.End = head;
    if (head < 0 || jumpLine < head || jumpLine >= script.Count()) return plan;
    bool closes = false;
    for (int32_t i = head; i <= jumpLine; ++i) {
        if (script.Ops()[i].Kind == FastKind::Undecoded) script.Prepare(i);
        const FastOp& op = script.Ops()[i];
        if (!CompilesNatively(op.Kind)) {
            plan.HandOver = i;
            break;
        }
        // The If half of a joined pair is the next line, with a fast form of its own.
        if ((op.Kind == FastKind::If || op.Kind == FastKind::Goto) && op.Target == head) closes = true;
        plan.End = i + 1;
    }
    plan.Compiles = closes;
    return plan;
}
