// The compact form in which the loop runs the commonest lines without the command table: one small
// record per line, filled when the line is decoded.
#pragma once

#include <cstdint>

struct DecodedLine;

enum class FastKind : uint8_t {
    Undecoded,  // not run since the text was set: the loop prepares it first
    General,    // run through the command table
    Wait,       // run through the command table, and may wait for the front end (a pause): in the
                // page, whose waits unwind the stack, the loop leaves its own lines to run it
    Draw,       // run through the command table by the loop itself, which goes on at the next line:
                // a drawing, which cannot jump, stop, wait or change the script
    Quiet,      // runs nothing and leaves Arg1..Arg5 alone: empty, comment and label lines
    QuietArgs,  // runs nothing but sets Arg1..Arg5: blank lines, words not in the table, lines
                // without an operand that their command needs, jumps to a label no line bears
    End,        // "end"
    Past,       // the index after the line count: from here on every line is empty
    // Register `Reg` (1 to 99) with the literal `Value`.
    Let,
    Add,
    Sub,
    Rnd,
    // Jump to `Target` when comparing register `Reg` with the literal `Value` gives one of the
    // outcomes in `JumpOn` (see Relation.h); always for Goto.
    If,
    Goto,
    // An Add or Sub line and the conditional jump on the next line, run as one step: the jump
    // compares register `Reg2` with `Value2`. The usual shape of a counting loop.
    AddIf,
    SubIf,
    KindCount
};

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
