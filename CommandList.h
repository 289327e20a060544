// The commands of the language, one line each: everything the rest of the program knows about a
// command is read from here. No include guard: define COMMAND, include this file, undefine COMMAND.
//
// Columns: the id (CommandId::id); the word, compared whole and case-sensitively; the routine that
// runs it; the operands that must be present, or the line runs nothing; the operand (1 to 5) that
// names a label, 0 for none; the outcomes of comparing the register with the value on which the
// line jumps (JumpWhen); the kind of its fast form (FastKind), General when it has none.
// The order is the order in which words are compared. "end" has no routine: only the runner
// looks at it.

//      id      word      routine                      needs           label  jumps when       fast form
COMMAND(IfEq,   "if=",    CmdIf,                       Needs(1, 2, 3), 3,     Equal,          If)
COMMAND(IfGe,   "if>",    CmdIf,                       Needs(1, 2, 3), 3,     GreaterOrEqual, If)
COMMAND(IfLe,   "if<",    CmdIf,                       Needs(1, 2, 3), 3,     LessOrEqual,    If)
COMMAND(IfNe,   "if#",    CmdIf,                       Needs(1, 2, 3), 3,     NotEqual,       If)
COMMAND(Let,    "let",    CmdArithmetic<ArithOp::Let>, Needs(1, 2),    0,     Never,          Let)
COMMAND(Add,    "add",    CmdArithmetic<ArithOp::Add>, Needs(1, 2),    0,     Never,          Add)
COMMAND(Sub,    "sub",    CmdArithmetic<ArithOp::Sub>, Needs(1, 2),    0,     Never,          Sub)
COMMAND(Mul,    "mul",    CmdArithmetic<ArithOp::Mul>, Needs(1, 2),    0,     Never,          General)
COMMAND(Div,    "div",    CmdArithmetic<ArithOp::Div>, Needs(1, 2),    0,     Never,          General)
COMMAND(Rnd,    "rnd",    CmdArithmetic<ArithOp::Rnd>, Needs(1, 2),    0,     Never,          Rnd)
COMMAND(Goto,   "goto",   CmdGoto,                     Needs(1),       1,     Always,         Goto)
COMMAND(Cls,    "cls",    CmdCls,                      Needs(),        0,     Never,          General)
COMMAND(Shp,    "shp",    CmdShp,                      Needs(),        0,     Never,          General)
COMMAND(Fig,    "fig",    CmdFig,                      Needs(),        0,     Never,          General)
COMMAND(Buffer, "buffer", CmdBuffer,                   Needs(),        0,     Never,          General)
COMMAND(Stop,   "stop",   CmdStop,                     Needs(),        0,     Never,          General)
COMMAND(Pause,  "pause",  CmdPause,                    Needs(),        0,     Never,          General)
COMMAND(Shape,  "shape",  CmdShape,                    Needs(1),       0,     Never,          General)
COMMAND(Var,    "var",    CmdVar,                      Needs(1, 2),    0,     Never,          General)
COMMAND(Mouse,  "mouse",  CmdMouse,                    Needs(),        0,     Never,          General)
COMMAND(Kpress, "kpress", CmdKpress,                   Needs(),        0,     Never,          General)
COMMAND(Timer,  "timer",  CmdTimer,                    Needs(1),       0,     Never,          General)
COMMAND(Tela,   "tela",   CmdTela,                     Needs(),        0,     Never,          General)
COMMAND(End,    "end",    nullptr,                     Needs(),        0,     Never,          End)
