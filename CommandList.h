// The commands of the language, one line each: everything the rest of the program knows about a
// command is read from here. No include guard: define COMMAND, include this file, undefine COMMAND.
//
// Columns: the id (CommandId::id); the word, compared whole and case-sensitively; the routine that
// runs it; the operands that must be present, or the line runs nothing; what it does with each
// operand, in order (OperandRole; a label operand is the one its jumps search for); the outcomes
// of comparing the register with the value on which the line jumps (JumpWhen); the kind of its
// fast form (FastKind): General when it has none, Wait when it may also wait for the front end,
// Draw for a drawing that the loop runs itself; the level of the language that has the word (a word
// of level 2 does nothing in a script that does not ask for level 2, see ScriptLevel.h). The order
// is the order in which words are compared. "end" has no routine: only the runner looks at it.

// clang-format off
//      id      word      routine                      needs           operands                            jumps when      fast form  level
COMMAND(IfEq,   "if=",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   Equal,          If, 1)
COMMAND(IfGe,   "if>",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   GreaterOrEqual, If, 1)
COMMAND(IfLe,   "if<",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   LessOrEqual,    If, 1)
COMMAND(IfNe,   "if#",    CmdIf,                       Needs(1, 2, 3), Roles(Destination, Value, Label),   NotEqual,       If, 1)
COMMAND(Let,    "let",    CmdArithmetic<ArithOp::Let>, Needs(1, 2),    Roles(Destination, Value),          Never,          Let, 1)
COMMAND(Add,    "add",    CmdArithmetic<ArithOp::Add>, Needs(1, 2),    Roles(Destination, Value),          Never,          Add, 1)
COMMAND(Sub,    "sub",    CmdArithmetic<ArithOp::Sub>, Needs(1, 2),    Roles(Destination, Value),          Never,          Sub, 1)
COMMAND(Mul,    "mul",    CmdArithmetic<ArithOp::Mul>, Needs(1, 2),    Roles(Destination, Value),          Never,          General, 1)
COMMAND(Div,    "div",    CmdArithmetic<ArithOp::Div>, Needs(1, 2),    Roles(Destination, Value),          Never,          General, 1)
COMMAND(Rnd,    "rnd",    CmdArithmetic<ArithOp::Rnd>, Needs(1, 2),    Roles(Destination, Value),          Never,          Rnd, 1)
COMMAND(Goto,   "goto",   CmdGoto,                     Needs(1),       Roles(Label),                       Always,         Goto, 1)
COMMAND(Cls,    "cls",    CmdCls,                      Needs(),        Roles(Colour),                      Never,          Draw, 1)
COMMAND(Shp,    "shp",    CmdShp,                      Needs(),        Roles(Slot, Value, Value),          Never,          Draw, 1)
COMMAND(Fig,    "fig",    CmdFig,                      Needs(),        Roles(Picture, Value, Value, Value), Never,          Draw, 1)
COMMAND(Buffer, "buffer", CmdBuffer,                   Needs(),        Roles(Switch),                      Never,          General, 1)
COMMAND(Stop,   "stop",   CmdStop,                     Needs(),        Roles(),                            Never,          General, 1)
COMMAND(Pause,  "pause",  CmdPause,                    Needs(),        Roles(Value),                       Never,          Wait, 1)
COMMAND(Shape,  "shape",  CmdShape,                    Needs(1),       Roles(Slot, Picture),               Never,          General, 1)
COMMAND(Var,    "var",    CmdVar,                      Needs(1, 2),    Roles(Register, NewName),           Never,          General, 1)
COMMAND(Mouse,  "mouse",  CmdMouse,                    Needs(),        Roles(Switch, Switch, Switch),      Never,          General, 1)
COMMAND(Kpress, "kpress", CmdKpress,                   Needs(),        Roles(Switch),                      Never,          General, 1)
COMMAND(Timer,  "timer",  CmdTimer,                    Needs(1),       Roles(Switch, Value),               Never,          General, 1)
COMMAND(Tela,   "tela",   CmdTela,                     Needs(),        Roles(Value, Value),                Never,          General, 1)
COMMAND(Dot,    "dot",    CmdDot,                      Needs(),        Roles(Value, Value, Colour),        Never,          Draw, 2)
COMMAND(Line,   "line",   CmdLine,                     Needs(),        Roles(Value, Value, Value, Value, Colour), Never, Draw, 2)
COMMAND(Box,    "box",    CmdBox,                      Needs(),        Roles(Value, Value, Value, Value, Colour), Never, Draw, 2)
COMMAND(Rect,   "rect",   CmdRect,                     Needs(),        Roles(Value, Value, Value, Value, Colour), Never, Draw, 2)
COMMAND(Disc,   "disc",   CmdDisc,                     Needs(),        Roles(Value, Value, Value, Colour), Never,          Draw, 2)
COMMAND(Circle, "circle", CmdCircle,                   Needs(),        Roles(Value, Value, Value, Colour), Never,          Draw, 2)
COMMAND(Pget,   "pget",   CmdPget,                     Needs(1),       Roles(Destination, Value, Value),   Never,          General, 2)
COMMAND(End,    "end",    nullptr,                     Needs(),        Roles(),                            Never,          End, 1)
// clang-format on
