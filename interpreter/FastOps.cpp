// Which lines the main-program loop may run itself: those whose operands the text fixes once and
// for all ("#n" with n in 1..99 as the register, a number as the value, a label that exists or not),
// so that running them through the command table would give exactly the same result.
#include "interpreter/FastOps.h"

#include "interpreter/Operands.h"
#include "interpreter/ScriptLines.h"

namespace {
bool FixedRegister(const Operand& op) { return op.kind == Operand::Ref && ValidRegister(op.Value); }

FastOp RegisterWithLiteral(FastKind kind, const DecodedLine& line) {
    const Operand& reg = line.Args[0];
    const Operand& value = line.Args[1];
    if (!reg.Present() || !value.Present()) return {FastKind::QuietArgs};
    if (!FixedRegister(reg) || value.kind != Operand::Number) return {FastKind::General};
    FastOp op{kind};
    op.Reg = static_cast<uint8_t>(reg.Value);
    op.Value = value.Value;
    return op;
}

// A jump to the line after a label: conditional (If, with its relation) or not (Goto).
FastOp Jump(FastKind kind, Relation rel, const DecodedLine& line, const ScriptLines& script) {
    const bool conditional = kind == FastKind::If;
    const Operand& label = line.Args[conditional ? 2 : 0];
    if (conditional && (!line.Args[0].Present() || !line.Args[1].Present())) return {FastKind::QuietArgs};
    if (!label.Present()) return {FastKind::QuietArgs};
    const int32_t labelLine = script.FindLabelLine(label.Text);
    if (labelLine < 0) return {FastKind::QuietArgs};  // a jump to nowhere changes nothing
    FastOp op = conditional ? RegisterWithLiteral(kind, line) : FastOp{kind};
    op.JumpOn = OutcomesOf(rel);
    op.Target = labelLine + 1;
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

FastOp FastOpOf(const DecodedLine& line, const ScriptLines& script) {
    switch (line.Cmd) {
    case CommandId::None: return {line.SetsArgs ? FastKind::QuietArgs : FastKind::Quiet};
    case CommandId::Unknown: return {FastKind::QuietArgs};
    case CommandId::End: return {FastKind::End};
    case CommandId::Let: return RegisterWithLiteral(FastKind::Let, line);
    case CommandId::Add: return RegisterWithLiteral(FastKind::Add, line);
    case CommandId::Sub: return RegisterWithLiteral(FastKind::Sub, line);
    case CommandId::Rnd: return RegisterWithLiteral(FastKind::Rnd, line);
    case CommandId::IfEq: return Jump(FastKind::If, Relation::Equal, line, script);
    case CommandId::IfGe: return Jump(FastKind::If, Relation::GreaterOrEqual, line, script);
    case CommandId::IfLe: return Jump(FastKind::If, Relation::LessOrEqual, line, script);
    case CommandId::IfNe: return Jump(FastKind::If, Relation::NotEqual, line, script);
    case CommandId::Goto: return Jump(FastKind::Goto, Relation::Equal, line, script);
    default: return {FastKind::General};
    }
}
