// The fast forms of lines, one line each: the loop's steps, the native tier's choice of lines and
// the names shown for the forms are all read from here. No include guard: define FAST_FORM,
// include this file, undefine FAST_FORM.
//
// Columns: the kind (FastKind::kind), which is also the name of the loop's step for it in
// Executor.cpp; the step the loop takes instead when the fast forms are off (Wait: the line runs
// the general way, outside the loop's own lines); whether the native tier compiles it (a loop hands
// over to the interpreter at any other); whether the line on its own may go on at `Target` rather
// than the next line (a joined pair's jump belongs to its second line, which keeps a fast form of
// its own); whether it reads or writes register `Reg`; its name, as a trace or a debugger shows it.
// The order is the order of FastKind.

// clang-format off
//        kind       fast forms off native jumps  register  name
// Not run since the text was set: the loop prepares it first.
FAST_FORM(Undecoded, Wait,          false, false, false,    "undecoded")
// Run through the command table.
FAST_FORM(General,   Wait,          false, false, false,    "general")
// Run through the command table, and may wait for the front end (a pause): in the page, whose waits
// unwind the stack, the loop leaves its own lines to run it.
FAST_FORM(Wait,      Wait,          false, false, false,    "may wait")
// Run through the command table by the loop itself, which goes on at the next line: a drawing,
// which cannot jump, stop, wait or change the script.
FAST_FORM(Draw,      Wait,          false, false, false,    "drawing")
// Runs nothing and leaves Arg1..Arg5 alone: empty, comment and label lines.
FAST_FORM(Quiet,     Wait,          true,  false, false,    "quiet")
// Runs nothing but sets Arg1..Arg5: blank lines, words not in the table, lines without an operand
// that their command needs, jumps to a label no line bears.
FAST_FORM(QuietArgs, Wait,          true,  false, false,    "operands only")
// "end".
FAST_FORM(End,       Wait,          false, false, false,    "end")
// The index after the line count: from here on every line is empty.
FAST_FORM(Past,      Past,          false, false, false,    "past the end")
// Register `Reg` (1 to 99) with the literal `Value`.
FAST_FORM(Let,       Wait,          true,  false, true,     "let")
FAST_FORM(Add,       Wait,          true,  false, true,     "add")
FAST_FORM(Sub,       Wait,          true,  false, true,     "sub")
FAST_FORM(Rnd,       Wait,          true,  false, true,     "rnd")
// Jump to `Target` when comparing register `Reg` with the literal `Value` gives one of the outcomes
// in `JumpOn` (see Relation.h); always for Goto.
FAST_FORM(If,        Wait,          true,  true,  true,     "if")
FAST_FORM(Goto,      Wait,          true,  true,  false,    "goto")
// An Add or Sub line and the conditional jump on the next line, run as one step: the jump compares
// register `Reg2` with `Value2`. The usual shape of a counting loop.
FAST_FORM(AddIf,     Wait,          true,  false, true,     "add and if")
FAST_FORM(SubIf,     Wait,          true,  false, true,     "sub and if")
// clang-format on
