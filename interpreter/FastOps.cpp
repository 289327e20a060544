// Which lines the loop may run by their fast form: those whose operands the text fixes once and for
// all ("#n" with n in 1..99 as the register, a number as the value, a jump target found or not when
// the line was decoded), so that running them through the command table gives exactly the same.
#include "interpreter/FastOps.h"

#include "interpreter/CommandTable.h"
#include "interpreter/ScriptLines.h"

namespace {
FastOp RegisterWithLiteral(FastKind kind, const DecodedLine& line) {
    const Operand& reg = line.Args[0];
    const Operand& value = line.Args[1];
    if (reg.kind != Operand::Ref || value.kind != Operand::Number) return {FastKind::General};
    FastOp op{kind};
    op.Reg = static_cast<uint8_t>(reg.Value);
    op.Value = value.Value;
    return op;
}

// A jump to the line after a label: conditional (If) or not (Goto).
FastOp Jump(FastKind kind, uint8_t when, const DecodedLine& line) {
    if (line.Target < 0) return {FastKind::QuietArgs};  // a jump to nowhere changes nothing
    FastOp op = kind == FastKind::If ? RegisterWithLiteral(kind, line) : FastOp{kind};
    op.JumpOn = when;
    op.Target = line.Target;
    return op;
}
}  // namespace

FastOp Fused(const FastOp& op, const FastOp& next) {
    if ((op.Kind != FastKind::Add && op.Kind != FastKind::Sub) || next.Kind != FastKind::If) return op;
    FastOp both = op;
    both.Kind = op.Kind == FastKind::Add ? FastKind::AddIf : FastKind::SubIf;
    both.Reg2 = next.Reg;
    both.JumpOn = next.JumpOn;
    both.Value2 = next.Value;
    both.Target = next.Target;
    return both;
}

FastOp FastOpOf(const DecodedLine& line) {
    if (!line.SetsArgs) return {FastKind::Quiet};
    if (line.Cmd == CommandId::End) return {FastKind::End};
    if (!line.Runs) return {FastKind::QuietArgs};
    const CommandEntry& command = CommandOf(line.Cmd);
    switch (command.Fast) {
    case FastKind::Let:
    case FastKind::Add:
    case FastKind::Sub:
    case FastKind::Rnd: return RegisterWithLiteral(command.Fast, line);
    case FastKind::If:
    case FastKind::Goto: return Jump(command.Fast, command.JumpWhen, line);
    case FastKind::Wait:
    case FastKind::Draw: return {command.Fast};
    default: return {FastKind::General};
    }
}
