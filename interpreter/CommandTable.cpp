// The 23 command words and the routine behind each.
#include "interpreter/CommandTable.h"

#include "Unit5.h"
#include "events/HookCommands.h"
#include "graphics/ScreenCommands.h"
#include "graphics/SpriteCommands.h"
#include "interpreter/Arithmetic.h"
#include "interpreter/Flow.h"
#include "interpreter/Operands.h"

namespace {
// Turns a command word into its id and runs a decoded line by that id. LookupCommand searches the
// word table, and ExecuteLine switches on the id in the line's Cmd and hands the same line to the
// routine. The comparisons share CmdIf and the arithmetic words share CmdArithmetic, told apart by
// the second argument. A new command needs both a row in the table and a case in the switch.
struct Word {
    std::string_view text;
    CommandId id;
};
// The signs > and < take in equality: "if>" becomes IfGe and runs as GreaterOrEqual, so 5 against
// 5 holds.
constexpr Word Words[] = {
    {"if=", CommandId::IfEq},    {"if>", CommandId::IfGe},    {"if<", CommandId::IfLe},
    {"if#", CommandId::IfNe},    {"let", CommandId::Let},     {"add", CommandId::Add},
    {"sub", CommandId::Sub},     {"mul", CommandId::Mul},     {"div", CommandId::Div},
    {"rnd", CommandId::Rnd},     {"goto", CommandId::Goto},   {"cls", CommandId::Cls},
    {"shp", CommandId::Shp},     {"fig", CommandId::Fig},     {"buffer", CommandId::Buffer},
    {"stop", CommandId::Stop},   {"pause", CommandId::Pause}, {"shape", CommandId::Shape},
    {"var", CommandId::Var},     {"mouse", CommandId::Mouse}, {"kpress", CommandId::Kpress},
    {"timer", CommandId::Timer}, {"tela", CommandId::Tela},   {"end", CommandId::End},
};
}  // namespace

// Scans the rows in order; no word stands twice, so their order cannot change the result. "Let"
// matches no row and gives Unknown.
CommandId LookupCommand(std::string_view word) {
    // Without this test an empty word would come back as Unknown.
    if (word.empty()) return CommandId::None;
    for (const Word& w : Words)
        if (w.text == word) return w.id;
    return CommandId::Unknown;
}

void ExecuteLine(const DecodedLine& d) {
    switch (d.Cmd) {
    case CommandId::IfEq: CmdIf(d, Relation::Equal); break;
    case CommandId::IfGe: CmdIf(d, Relation::GreaterOrEqual); break;
    case CommandId::IfLe: CmdIf(d, Relation::LessOrEqual); break;
    case CommandId::IfNe: CmdIf(d, Relation::NotEqual); break;
    case CommandId::Let: CmdArithmetic(d, ArithOp::Let); break;
    case CommandId::Add: CmdArithmetic(d, ArithOp::Add); break;
    case CommandId::Sub: CmdArithmetic(d, ArithOp::Sub); break;
    case CommandId::Mul: CmdArithmetic(d, ArithOp::Mul); break;
    case CommandId::Div: CmdArithmetic(d, ArithOp::Div); break;
    case CommandId::Rnd: CmdArithmetic(d, ArithOp::Rnd); break;
    case CommandId::Goto: CmdGoto(d); break;
    case CommandId::Cls: CmdCls(d); break;
    case CommandId::Shp: CmdShp(d); break;
    case CommandId::Fig: CmdFig(d); break;
    case CommandId::Buffer: CmdBuffer(d); break;
    case CommandId::Stop: CmdStop(d); break;
    case CommandId::Pause: CmdPause(d); break;
    case CommandId::Shape: CmdShape(d); break;
    case CommandId::Var: CmdVar(d); break;
    case CommandId::Mouse: CmdMouse(d); break;
    case CommandId::Kpress: CmdKpress(d); break;
    case CommandId::Timer: CmdTimer(d); break;
    case CommandId::Tela: CmdTela(d); break;
    // "end" has no effect here; stopping is left to the loop that runs the lines.
    case CommandId::None:
    case CommandId::End:
    case CommandId::Unknown: break;
    }
}

// CurrentParsed is followed unchecked, so it must already point to a line.
void ExecuteLine() { ExecuteLine(*CurrentParsed); }
