// The commands of the language, one line each: everything the rest of the program knows about a
// command is read from here. No include guard: define COMMAND, include this file, undefine COMMAND.
//
// Columns: the id (CommandId::id); the word, compared whole and case-sensitively; the routine that
// runs it; the operands that must be present, or the line runs nothing; what it does with each
// operand, in order (OperandRole; a label operand is the one its jumps search for); the outcomes
// of comparing the register with the value on which the line jumps (JumpWhen); the kind of its
// fast form (FastKind): General when it has none, Wait when it may also wait for the front end,
// Draw for a drawing that the loop runs itself. The order is the order in which words are
// compared. "end" has no routine: only the runner looks at it.

// clang-format off
//      id      word      routine                      needs           operands                            jumps when      fast form
COMMAND(IfEq,   "if=",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   Equal,          If)
COMMAND(IfGe,   "if>",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   GreaterOrEqual, If)
COMMAND(IfLe,   "if<",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   LessOrEqual,    If)
COMMAND(IfNe,   "if#",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   NotEqual,       If)
COMMAND(Let,    "let",    CmdArithmetic<ArithOp::Let>, Needs(1, 2),    Roles(Destination, Value),          Never,          Let)
COMMAND(Add,    "add",    CmdArithmetic<ArithOp::Add>, Needs(1, 2),    Roles(Destination, Value),          Never,          Add)
COMMAND(Sub,    "sub",    CmdArithmetic<ArithOp::Sub>, Needs(1, 2),    Roles(Destination, Value),          Never,          Sub)
COMMAND(Mul,    "mul",    CmdArithmetic<ArithOp::Mul>, Needs(1, 2),    Roles(Destination, Value),          Never,          General)
COMMAND(Div,    "div",    CmdArithmetic<ArithOp::Div>, Needs(1, 2),    Roles(Destination, Value),          Never,          General)
COMMAND(Rnd,    "rnd",    CmdArithmetic<ArithOp::Rnd>, Needs(1, 2),    Roles(Destination, Value),          Never,          Rnd)
COMMAND(Goto,   "goto",   CmdGoto,                     Needs(1),       Roles(Label),                       Always,         Goto)
COMMAND(Cls,    "cls",    CmdCls,                      Needs(),        Roles(Colour),                      Never,          Draw)
COMMAND(Shp,    "shp",    CmdShp,                      Needs(),        Roles(Slot, Value, Value),          Never,          Draw)
COMMAND(Fig,    "fig",    CmdFig,                      Needs(),        Roles(Picture, Value, Value, Value), Never,          Draw)
COMMAND(Buffer, "buffer", CmdBuffer,                   Needs(),        Roles(Switch),                      Never,          General)
COMMAND(Stop,   "stop",   CmdStop,                     Needs(),        Roles(),                            Never,          General)
COMMAND(Pause,  "pause",  CmdPause,                    Needs(),        Roles(Value),                       Never,          Wait)
COMMAND(Shape,  "shape",  CmdShape,                    Needs(1),       Roles(Slot, Picture),               Never,          General)
COMMAND(Var,    "var",    CmdVar,                      Needs(1, 2),    Roles(Register, NewName),           Never,          General)
COMMAND(Mouse,  "mouse",  CmdMouse,                    Needs(),        Roles(Switch, Switch, Switch),      Never,          General)
COMMAND(Kpress, "kpress", CmdKpress,                   Needs(),        Roles(Switch),                      Never,          General)
COMMAND(Timer,  "timer",  CmdTimer,                    Needs(1),       Roles(Switch, Value),               Never,          General)
COMMAND(Tela,   "tela",   CmdTela,                     Needs(),        Roles(Value, Value),                Never,          General)
COMMAND(End,    "end",    nullptr,                     Needs(),        Roles(),                            Never,          End)
// clang-format on
