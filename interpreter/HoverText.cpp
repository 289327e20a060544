// Hover texts, built from a line parsed as the interpreter parses it, so that what they say is what
// a run does with that word.
#include "interpreter/HoverText.h"

#include <algorithm>

#include "Unit5.h"
#include "interpreter/LineWords.h"
#include "interpreter/Operands.h"

namespace {
// "#10 speed = 42": names are stored upper-cased but match in any case, so they are shown lower.
std::string RegisterText(int32_t n) {
    if (!ValidRegister(n))
        return "#" + std::to_string(n) + " is no register (1 to 99): it reads as 0, and writing it does nothing";
    std::string text = "#" + std::to_string(n);
    if (!RegisterNames[n].empty()) text += " " + LowerAscii(RegisterNames[n]);
    return text + " = " + std::to_string(Registers[n]);
}

const char* ColourName(uint32_t bgr) {
    switch (bgr) {
    case 0x000000: return "black";
    case 0xFFFFFF: return "white";
    case 0x0000FF: return "red";
    case 0x00FF00: return "green";
    case 0xFF0000: return "blue";
    case 0x00FFFF: return "yellow";
    case 0xFF00FF: return "magenta";
    case 0xFFFF00: return "cyan";
    case 0x808080: return "grey";
    default: return nullptr;
    }
}

// A value in colour position: its text, then the colour; registers show their value first.
HoverInfo ColourHover(const Operand& op, const std::string& what) {
    const int32_t value = EvalOperand(op);
    return {what + (op.kind == Operand::Number ? " is " : ", which is ") + DescribeColour(value), true,
            static_cast<uint32_t>(value) & 0xFFFFFF};
}

// A register reference or name, read as a value or written as a destination.
std::string RegisterHover(const Operand& op, bool destination) {
    if (op.kind == Operand::Ref || op.kind == Operand::RefOutside) return RegisterText(op.Value);
    if (op.kind == Operand::BadRef)
        return op.Text + " is no register number" + (destination ? ": it stands for #1" : ": it reads as 0");
    if (!destination && op.kind == Operand::Number) return {};  // a number explains itself
    if (!destination && op.kind == Operand::BadNumber) return op.Text + " is not a number: it reads as 0";
    if (const int32_t n = FindRegisterName(op.Upper)) return RegisterText(n);
    return "no register is named " + op.Text + (destination ? ": it stands for #1" : ": it reads as 0");
}

std::string LabelHover(const std::string& label, const ScriptLines& script) {
    const int32_t at = script.FindLabelLine(label);
    if (at < 0) return "no label \"" + label + "\" in the script: the jump does nothing";
    const std::string from = "\":" + label + "\" on line " + std::to_string(at + 1);
    if (at + 1 >= script.Count()) return label + ": " + from + " is the last line: the jump ends the script";
    return label + ": goes to line " + std::to_string(at + 2) + ", after " + from;
}

// "let #3 x" and "let #9 x" set the colour of "cls" and the key colour.
bool SetsAColour(const DecodedLine& d) {
    if (d.Cmd != CommandId::Let) return false;
    const int32_t n = ResolveRegister(d.Args[0]);
    return n == 3 || n == 9;
}

HoverInfo OperandHover(const DecodedLine& d, int index, const ScriptLines& script) {
    const Operand& op = d.Args[index];
    OperandRole role = RoleOf(d.Cmd, index);
    if (role == OperandRole::Value && index == 1 && SetsAColour(d)) role = OperandRole::Colour;
    // "var" reads its first operand without the first character: "#10" and "x10" both name #10.
    if (d.Cmd == CommandId::Var && index == 0)
        return {RegisterText(EvalOperand(std::string_view(op.Text).substr(1, 100)))};
    switch (role) {
    case OperandRole::Label: return {LabelHover(op.Text, script)};
    case OperandRole::Destination: return {RegisterHover(op, true)};
    case OperandRole::Value:
    case OperandRole::Slot: return {RegisterHover(op, false)};
    case OperandRole::Colour:
        if (op.kind == Operand::Number) return ColourHover(op, op.Text);
        if (op.kind == Operand::BadNumber) return {RegisterHover(op, false)};
        return ColourHover(op, RegisterHover(op, false));
    default: return {};
    }
}
}  // namespace

std::string DescribeColour(int32_t value) {
    const uint32_t bgr = static_cast<uint32_t>(value) & 0xFFFFFF;
    const std::string parts = "red " + std::to_string(bgr & 255) + ", green " + std::to_string(bgr >> 8 & 255) +
                              ", blue " + std::to_string(bgr >> 16 & 255);
    if (const char* name = ColourName(bgr)) return std::string(name) + ": " + parts + " (colours are 0x00BBGGRR)";
    return parts + " (colours are 0x00BBGGRR)";
}

HoverInfo HoverAt(std::string_view line, int column, const ScriptLines& script) {
    DecodedLine d;
    d.Text.assign(line.substr(0, MaxLineLength));
    ParseInto(d);
    if (d.Cmd == CommandId::None || d.Cmd == CommandId::Unknown || d.Cmd == CommandId::End) return {};
    for (const LineWord& w : LineWords(d))
        if (w.Operand >= 0 && column >= w.Start && column < w.Start + w.Length)
            return OperandHover(d, w.Operand, script);
    return {};
}
