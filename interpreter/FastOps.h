// The compact form in which the loop runs the commonest lines without the command table: one small
// record per line, filled when the line is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

struct DecodedLine;

// The kinds of fast form, one for each line of FastFormList.h in its order.
enum class FastKind : uint8_t {
#define FAST_FORM(kind, ...) kind,
#include "interpreter/FastFormList.h"
#undef FAST_FORM
    KindCount
};

// The columns of FastFormList.h, indexed by FastKind.
struct FastFormColumns {
    bool Native;
    bool Jumps;
    bool Register;
    std::string_view Name;
};
inline constexpr FastFormColumns FastFormTable[] = {
#define FAST_FORM(kind, off, native, jumps, reg, name) {native, jumps, reg, name},
#include "interpreter/FastFormList.h"
#undef FAST_FORM
};

// Whether a line of this form can be part of compiled code.
constexpr bool CompilesNatively(FastKind kind) { return FastFormTable[static_cast<int>(kind)].Native; }
// Whether a line of this form may go on at its `Target` rather than at the next line.
constexpr bool IsJump(FastKind kind) { return FastFormTable[static_cast<int>(kind)].Jumps; }
// Whether a line of this form reads or writes its register `Reg`.
constexpr bool HasRegister(FastKind kind) { return FastFormTable[static_cast<int>(kind)].Register; }
// The form's name for people (a trace, a debugger); empty for a value that names no form.
constexpr std::string_view FastKindName(FastKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(FastFormTable) ? FastFormTable[index].Name : std::string_view();
}

struct FastOp {
    FastKind Kind = FastKind::Undecoded;
    uint8_t Reg = 0;
    uint8_t Reg2 = 0;
    uint8_t JumpOn = 0;
    int32_t Value = 0;
    int32_t Value2 = 0;
    int32_t Target = 0;  // the line after the label line
};

// The fast form of a line decoded from the script; General when it needs the command table.
FastOp FastOpOf(const DecodedLine& line);
// `op` joined with the fast form of the line after it, when the pair is an AddIf or SubIf.
FastOp Fused(const FastOp& op, const FastOp& next);
