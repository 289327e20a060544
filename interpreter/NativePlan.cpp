// The native tier's choice of lines: a run of fast forms from a loop's head.
#include "interpreter/NativePlan.h"

#include "interpreter/ScriptLines.h"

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
        if (IsJump(op.Kind) && op.Target == head) closes = true;
        plan.End = i + 1;
    }
    plan.Compiles = closes;
    return plan;
}
