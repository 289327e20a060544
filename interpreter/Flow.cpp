// Conditional and unconditional jumps to the target found when the line was decoded, and "stop".
#include "interpreter/Flow.h"

#include "Unit5.h"
#include "interpreter/CommandTable.h"
#include "interpreter/Operands.h"

void FindLabel(std::string_view label) {
    int32_t line = Script.FindLabelLine(label);
    if (line >= 0) NextLine = line + 1;
}

void CmdIf(const DecodedLine& d) {
    const int32_t* const r = RegisterOf(d.Args[0]);
    const int32_t v = EvalOperand(d.Args[1]);
    if (d.Target >= 0 && Jumps(CommandOf(d.Cmd).JumpWhen, ValueAt(r), v)) NextLine = d.Target;
}

void CmdGoto(const DecodedLine& d) {
    if (d.Target >= 0) NextLine = d.Target;
}

void CmdStop(const DecodedLine&) { Running = false; }
