// Conditional and unconditional jumps, found through the script's label index, and "stop".
#include "interpreter/Flow.h"

#include "Unit5.h"
#include "interpreter/Operands.h"

void FindLabel(std::string_view label) {
    int32_t line = Script.FindLabelLine(label);
    if (line >= 0) NextLine = line + 1;
}

void FindLabel(const Operand& label) {
    // The operand belongs to a decoded line, which lives no longer than the script it came from,
    // so the target found once stays right.
    if (label.LabelLine == -2) label.LabelLine = Script.FindLabelLine(label.Text);
    if (label.LabelLine >= 0) NextLine = label.LabelLine + 1;
}

void CmdIf(const DecodedLine& d, Relation rel) {
    if (!d.Args[0].Present() || !d.Args[1].Present() || !d.Args[2].Present()) return;
    const int32_t r = ResolveRegister(d.Args[0]);
    const int32_t v = EvalOperand(d.Args[1]);
    if (Holds(rel, ReadRegister(r), v)) FindLabel(d.Args[2]);
}

void CmdGoto(const DecodedLine& d) {
    if (d.Args[0].Present()) FindLabel(d.Args[0]);
}

void CmdStop(const DecodedLine&) { Running = false; }
